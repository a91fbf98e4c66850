// Hands bytes to the person as a file to save, or text to the clipboard,
// without leaving the page.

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
