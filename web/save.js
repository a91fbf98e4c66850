// The saves and copies: velnor's report, velnor-table's csv for the
// diameter and for the sweep, what is shown (the figures explained, or
// velnor's lines) and a link to the page as it is, each from the core, handed to the person as a file to save or text
// on the clipboard without leaving the page.

import { writeAddress } from "./address.js";
import { shownLines } from "./figures.js";
import { pageState } from "./state.js";

// Hands text to the person as a file named name, of the MIME type given.
export function saveFile(doc, name, text, type) {
  const url = URL.createObjectURL(new Blob([text], { type }));
  const a = doc.createElement("a");
  a.href = url;
  a.download = name;
  a.hidden = true;
  doc.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 0);
}

// Puts text on the clipboard: through the Clipboard API where the page may
// use it, else by selecting it in a hidden box and copying.  Resolves to
// whether it worked.
export async function copyText(doc, text) {
  try {
    await navigator.clipboard.writeText(text);
    return true;
  } catch {
    const box = doc.createElement("textarea");
    box.value = text;
    box.setAttribute("readonly", "");
    box.className = "visually-hidden";
    doc.body.append(box);
    box.select();
    const done = doc.execCommand("copy");
    box.remove();
    return done;
  }
}

// The buttons that save and copy, for the diameter field shows and the
// sweep drawn.
export function wireSaves(page, history, field, sweep) {
  const { $, core, doc, el } = page;
  $("save-txt").addEventListener("click", () => {
    saveFile(doc, "velnor.txt", core.report(field.shown().word).transcript, "text/plain");
  });
  $("save-csv").addEventListener("click", () => {
    saveFile(doc, "velnor-table.csv", core.table([field.shown().word]).stdout, "text/csv");
  });
  $("save-sweep").addEventListener("click", () => {
    if (sweep.args() !== null) saveFile(doc, "velnor-table-sweep.csv", core.table(sweep.args()).stdout, "text/csv");
  });
  const copied = $("copied");
  $("copy-figures").addEventListener("click", async () => {
    const exact = el.viewExact.checked;
    const shown = field.shown();
    const text = exact ? shownLines(el) : core.explained(page.field.value, el.showDt.checked, el.showHli.checked);
    const done = await copyText(doc, text);
    const what = exact ? "velnor's lines" : "the figures explained";
    copied.textContent = done ? `Copied ${what} for ${shown.shown}.` : "The browser did not let the page copy.";
  });
  $("copy-link").addEventListener("click", async () => {
    history.flush();
    const link = globalThis.location.href.split("#")[0] + writeAddress(pageState(page));
    const done = await copyText(doc, link);
    copied.textContent = done ? "Copied a link to the page as it is now." : "The browser did not let the page copy.";
  });
}
