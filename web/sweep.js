// The sweep: its three fields judged by the core once the person pauses,
// presses Enter or leaves one, and the plots drawn from the rows the core
// computes, a piece at a time so that the page stays responsive.

import { markInvalid } from "./field.js";
import { figures, plotColumns, showSweep, sweepArrays } from "./plot.js";

// How long a sweep field waits for the person to stop typing, in ms.
const pause = 300;

// The rows of a sweep computed at once: a few milliseconds of work, so that
// a keystroke meanwhile is not kept waiting, on a processor four times
// slower too.
const piece = 100;

// What a plot is, in words, over the sweep drawn: the core's words, the
// ends as the core writes them and the steps as typed in their places.
function describePlots($, from, to, steps) {
  for (const f of figures) {
    const alt = $(f.id.replace("plot-", "alt-"));
    alt.querySelector(".from").textContent = from;
    alt.querySelector(".to").textContent = to;
    alt.querySelector(".steps").textContent = steps;
  }
}

// The next task; false once a sweep newer than mine has started.
async function stillMine(state, mine) {
  await new Promise((resolve) => setTimeout(resolve, 0));
  return mine === state.generation;
}

// Computes the sweep the core accepted, s for the fields typed, a piece a
// task, then draws it a plot a task; a newer sweep started meanwhile takes
// its place.
async function drawSweep(page, state, typed, s) {
  const { $, core, sweepFields, samples } = page;
  const mine = ++state.generation;
  $("sweep").dataset.pending = "1";
  const columns = sweepArrays(s.count);
  let rows = 0;
  for (let first = 0; first < s.count; first += piece) {
    rows += core.sweepValues(...typed, plotColumns(), first, piece, columns, rows);
    if (!(await stillMine(state, mine))) return;
  }
  const sweep = { rows, columns };
  state.marked ??= core.rows(plotColumns(), samples.map((sample) => sample.word));
  for (const p of page.plots) {
    showSweep([p], sweep, state.marked, samples.map((sample) => sample.label));
    if (!(await stillMine(state, mine))) return;
  }
  state.args = s.args;
  const written = [s.fromText, s.toText, typed[2]];
  written.forEach((text, i) => { $(`still-${sweepFields[i].id}`).textContent = text; });
  describePlots($, ...written);
  state.drawn();
  delete $("sweep").dataset.pending;
  $("sweep").dataset.shown = typed.join(" ");
}

// The fields drawn if the core accepts them, else its message, and what
// the plots still show.  Resolves once it is drawn.
async function judgeSweep(page, state) {
  const { $, core, sweepFields } = page;
  clearTimeout(state.timer);
  if (page.plots === null) return;
  const typed = sweepFields.map((f) => f.value);
  if (state.judged !== null && typed.every((v, i) => v === state.judged[i])) return;
  state.judged = typed;
  const s = core.sweep(...typed);
  $("sweep-verdict").textContent = s.message;
  $("sweep").classList.toggle("refused", !s.accepted);
  sweepFields.forEach((f) => markInvalid(f, s.faults[f.id]));
  $("sweep-stale").hidden = s.accepted || state.args === null;
  if (s.accepted) return drawSweep(page, state, typed, s);
  state.generation++; // a sweep still being computed is not drawn
  delete $("sweep").dataset.pending;
  if (state.args !== null) return;
  // Refused from the start (an address): the plots show the sweep the
  // fields hold by default.
  const defaults = sweepFields.map((f) => f.defaultValue);
  await drawSweep(page, state, defaults, core.sweep(...defaults));
  $("sweep-stale").hidden = false;
}

// The sweep's part of the page, which tells history of each change and
// calls drawn() once a sweep is drawn.  Returns judge (the fields judged,
// and drawn if the core accepts them) and args (the sweep drawn, as
// velnor-table's arguments, or null).
export function makeSweep(page, history, drawn) {
  const state = {
    args: null, // the sweep drawn
    judged: null, // the fields last judged
    timer: 0, // the pause after a keystroke
    generation: 0, // the sweeps started, the last of which is drawn
    marked: null, // the samples' rows, for their dots
    drawn,
  };
  const judge = () => judgeSweep(page, state);
  const apply = () => {
    judge();
    history.changed();
  };
  for (const f of page.sweepFields) {
    f.addEventListener("input", () => {
      clearTimeout(state.timer);
      state.timer = setTimeout(apply, pause);
    });
    f.addEventListener("change", apply);
    // A form of three fields is not sent by Enter: each field takes it.
    f.addEventListener("keydown", (e) => {
      if (e.key !== "Enter") return;
      e.preventDefault();
      apply();
    });
  }
  return { judge, args: () => state.args };
}
