// The page's state in the address's fragment, so that a link restores it:
// #d=300&from=10&to=1e6&steps=301, and dt=1, hli=1 for the reactant tables
// shown, view=exact for velnor's exact lines.  Values are kept as typed.

// The keys, in the order they are written.
const fields = ["d", "from", "to", "steps"];

// The state a fragment holds: each key present, decoded; a value whose
// escapes do not decode is taken as it stands.
export function readAddress(hash) {
  const state = {};
  for (const part of hash.replace(/^#/, "").split("&")) {
    if (part === "") continue;
    const at = part.indexOf("=");
    const key = at < 0 ? part : part.slice(0, at);
    const raw = at < 0 ? "" : part.slice(at + 1);
    let value = raw;
    try {
      value = decodeURIComponent(raw);
    } catch {
      // a stray % stays as typed
    }
    state[key] = value;
  }
  return state;
}

// The fragment for a state: the four fields always, the rest when set.
export function writeAddress(state) {
  const parts = fields.map((k) => `${k}=${encodeURIComponent(state[k] ?? "")}`);
  if (state.dt) parts.push("dt=1");
  if (state.hli) parts.push("hli=1");
  if (state.view === "exact") parts.push("view=exact");
  return "#" + parts.join("&");
}

// Keeps the address in step with the page without flooding the history:
// each new diameter gets an entry of its own, once the person has paused
// on it, pressed Enter, left the field or picked a sample; keystrokes in
// between, and every other change, rewrite the current entry.  Writes are
// gathered for a moment, as browsers limit how often they may be made.
export function makeHistory(win, current) {
  let pushNext = false; // the next write starts a new entry
  let settled = true; // the current entry's diameter is settled
  let writeTimer = 0;
  let settleTimer = 0;

  function write() {
    clearTimeout(writeTimer);
    writeTimer = 0;
    const hash = writeAddress(current());
    if (hash === win.location.hash) {
      pushNext = false;
      return;
    }
    if (pushNext) win.history.pushState(null, "", hash);
    else win.history.replaceState(null, "", hash);
    pushNext = false;
  }

  function later() {
    if (writeTimer === 0) writeTimer = setTimeout(write, 250);
  }

  return {
    // The diameter changed by a keystroke.
    typed() {
      if (settled) pushNext = true;
      settled = false;
      clearTimeout(settleTimer);
      settleTimer = setTimeout(() => this.settle(), 1000);
      later();
    },
    // The diameter is settled: written now, and the next one starts anew.
    settle() {
      clearTimeout(settleTimer);
      if (!settled || pushNext) write();
      settled = true;
    },
    // A diameter picked whole (a sample): an entry of its own at once.
    picked() {
      if (settled) pushNext = true;
      settled = false;
      this.settle();
    },
    // Anything else changed: the current entry rewritten.
    changed: later,
    // The state was read from the address (a link, back or forward).
    restored() {
      clearTimeout(writeTimer);
      clearTimeout(settleTimer);
      writeTimer = 0;
      pushNext = false;
      settled = true;
    },
    // Whatever is pending, written now.
    flush() {
      if (writeTimer !== 0) write();
    },
  };
}
