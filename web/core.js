// The one door into the WebAssembly core: every figure, verdict and message
// the page shows comes through here, from the C++ that velnor and
// velnor-table are built from.  Bytes go in and out; results are copied
// out and freed at once.  What a script hands to session and table is
// checked here, as only JavaScript knows its types.

const encoder = new TextEncoder();
const decoder = new TextDecoder();

// What a value is, for a TypeError's message.
function described(v) {
  if (v === null) return "null";
  if (Array.isArray(v)) return "an array";
  if (typeof v === "object") return `an object (${Object.prototype.toString.call(v).slice(8, -1)})`;
  return typeof v === "undefined" ? "undefined" : `a ${typeof v}`;
}

// A string as UTF-8, or bytes as they are; anything else is a TypeError.
function inputBytes(call, input) {
  if (input instanceof Uint8Array) return input;
  if (typeof input === "string") return encoder.encode(input);
  throw new TypeError(`${call}: the input must be a string or a Uint8Array, not ${described(input)}`);
}

// The arguments one after the other, each ended by a zero byte: each must
// be a string, and none may hold a zero byte of its own.
function argumentBytes(call, args) {
  if (!Array.isArray(args))
    throw new TypeError(`${call}: the arguments must be an array of strings, not ${described(args)}`);
  args.forEach((a, i) => {
    if (typeof a !== "string")
      throw new TypeError(`${call}: argument ${i + 1} must be a string, not ${described(a)}`);
    if (a.includes("\0"))
      throw new TypeError(`${call}: argument ${i + 1} holds a NUL character, which no command-line argument can`);
  });
  return encoder.encode(args.map((a) => a + "\0").join(""));
}

const utf8 = (s) => encoder.encode(s);

// The door itself: bytes copied into the core's memory, a call, and its
// result read and freed.  Gives call(fn, ...inputs) and callWith(fn,
// inputs, ...numbers), each returning the result's status, texts and
// numbers (a Float64Array, or null when it has none).
function bridge(m) {
  const mostBytes = m._velnor_most_bytes();

  // Copies bytes into the core's memory; the caller releases them.
  function place(bytes) {
    if (bytes.length > mostBytes)
      throw new RangeError(`velnor: input of ${bytes.length} bytes; the page takes at most ${mostBytes}`);
    const p = m._velnor_alloc(bytes.length);
    if (p === 0) throw new RangeError(`velnor: no memory for ${bytes.length} bytes of input`);
    m.HEAPU8.set(bytes, p);
    return p;
  }

  // Calls fn with each input as (pointer, length) and then the numbers,
  // then reads and frees the result it returns.
  function callWith(fn, inputs, ...numbers) {
    const placed = [];
    try {
      for (const bytes of inputs) placed.push(place(bytes));
    } catch (e) {
      placed.forEach((p) => m._velnor_release(p));
      throw e;
    }
    const args = [];
    inputs.forEach((bytes, i) => args.push(placed[i], bytes.length));
    const r = fn(...args, ...numbers);
    placed.forEach((p) => m._velnor_release(p));
    const texts = [];
    const count = m._velnor_result_count(r);
    for (let i = 0; i < count; i++) {
      const p = m._velnor_result_data(r, i);
      texts.push(decoder.decode(m.HEAPU8.subarray(p, p + m._velnor_result_size(r, i))));
    }
    // The numbers as they lie in the core's memory, copied out at once.
    const n = m._velnor_result_number_count(r);
    const values = n > 0 ? new Float64Array(m.HEAPU8.buffer, m._velnor_result_numbers(r), n).slice() : null;
    const status = m._velnor_result_status(r);
    m._velnor_result_free(r);
    return { status, texts, numbers: values };
  }

  const call = (fn, ...inputs) => callWith(fn, inputs);
  return { mostBytes, call, callWith };
}

// A result of columns: status their number, texts their names and then
// each column's cells.  By name: the texts as velnor-table printed them,
// and the numbers they stand for (shortest digits, read back exactly).
function byColumn(r) {
  const n = r.status;
  const rows = n > 0 ? (r.texts.length - n) / n : 0;
  const all = {};
  r.texts.slice(0, n).forEach((name, i) => {
    const raw = r.texts.slice(n + i * rows, n + (i + 1) * rows);
    all[name] = { raw, values: raw.map(Number) };
  });
  return all;
}

// velnor's and velnor-table's runs, as a script may call them too.
function runCalls(m, { call }) {
  return {
    // velnor on this standard input: what it writes to velnor.txt.
    session(input) {
      const r = call(m._velnor_session, inputBytes("velnor.session", input));
      return { transcript: r.texts[0], status: r.status, stderr: r.texts[1] };
    },
    // velnor-table with these arguments and standard input (none if
    // undefined).
    table(args, input) {
      const argv = argumentBytes("velnor.table", args);
      const stdin = input === undefined ? new Uint8Array(0) : inputBytes("velnor.table", input);
      const r = call(m._velnor_table, argv, stdin);
      return { stdout: r.texts[0], stderr: r.texts[1], status: r.status };
    },
    // velnor.txt for the field's diameter with both reactant tables, as
    // velnor writes it; status 2 and the page's message for a field that is
    // not one accepted diameter.
    report(field) {
      const r = call(m._velnor_report, utf8(field));
      return { status: r.status, transcript: r.texts[0], message: r.texts[1] };
    },
  };
}

// What the page shows of the field and of the sweep.
function figureCalls(m, { call, callWith }) {
  const kinds = ["empty", "accepted", "refused"];
  return {
    // The field as a reader writes a diameter: velnor's lines and tables,
    // the headline, the limits' notes and each readable row's value, as
    // the core writes them (HTML where it says so).
    view(field) {
      const r = call(m._velnor_view, utf8(field));
      const [message, figures, deuteriumTritium, hydrogenLithium6, word, shown, headline, limits, sample, suggestion,
        ...rows] = r.texts;
      return { kind: kinds[r.status], message, figures, deuteriumTritium, hydrogenLithium6, word, shown, headline,
        limits, sample: Number(sample), suggestion, rows };
    },
    // The figures explained for the field as text, with the reactant groups
    // asked for.
    explained(field, dt, hli) {
      return callWith(m._velnor_explained, [utf8(field)], (dt ? 1 : 0) | (hli ? 2 : 0)).texts[0];
    },
    // The rows of these diameter words for the columns named (with commas
    // between; "" for velnor-table's default ones), by column (see
    // byColumn); a word velnor-table refuses has no row.
    rows(columns, words) {
      return byColumn(call(m._velnor_rows, utf8(columns), argumentBytes("rows", words)));
    },
    // The sweep's fields judged: velnor-table's arguments, the ends as the
    // page writes them and the number of steps, or the message and the
    // fields at fault.
    sweep(from, to, steps) {
      const r = call(m._velnor_sweep, utf8(from), utf8(to), utf8(steps));
      const faults = { from: (r.status & 1) !== 0, to: (r.status & 2) !== 0, steps: (r.status & 4) !== 0 };
      const [message, ...args] = r.texts;
      const count = args.length > 0 ? Number(args.pop()) : 0;
      const [fromText, toText] = args.length > 0 ? args.splice(-2) : ["", ""];
      return { accepted: r.status === 0, message, args, count, faults, fromText, toText };
    },
    // Rows first to first + count - 1 of the sweep of these fields, as
    // velnor-table's csv for the columns (names with commas between): the
    // build's core alone answers it, for the tests.
    sweepRows(from, to, steps, columns, first, count) {
      return callWith(m._velnor_sweep_rows, [utf8(from), utf8(to), utf8(steps), utf8(columns)], first, count).texts[0];
    },
    // The same rows as the numbers velnor-table's cells stand for, written
    // into the arrays of into (a Float64Array by column name) from row at:
    // the number of rows written (none if the fields are refused).  No text
    // is made of them: a sweep of thousands of rows leaves little garbage.
    sweepValues(from, to, steps, columns, first, count, into, at) {
      const r = callWith(m._velnor_sweep_values, [utf8(from), utf8(to), utf8(steps), utf8(columns)], first, count);
      if (r.status === 0) return 0;
      r.texts.forEach((name, k) => into[name].set(r.numbers.subarray(k * r.status, (k + 1) * r.status), at));
      return r.status;
    },
    // Each number as the page writes it, to four digits.
    rounded(numbers) {
      const all = Float64Array.from(numbers);
      return call(m._velnor_rounded, new Uint8Array(all.buffer)).texts;
    },
    // An axis's label for each tick, digits and a power of ten: "15e2" for
    // 1,500.
    ticks(texts) {
      return call(m._velnor_ticks, argumentBytes("ticks", texts)).texts;
    },
  };
}

// Texts given as name, text, name, text..., by name.
function pairs(texts) {
  const all = {};
  for (let i = 0; i + 1 < texts.length; i += 2) all[texts[i]] = texts[i + 1];
  return all;
}

// The page's fixed texts: the range, the parts of the page the core writes
// when it is built, the plots' words and the samples.
function textCalls(m, { call }) {
  return {
    // The diameters velnor accepts: in words, and the least and largest
    // (the build's core alone, for the tests).
    range() {
      const [words, least, largest] = call(m._velnor_range).texts;
      return { text: words, least, largest };
    },
    // The parts of the page the core writes, by name, for the field's first
    // word and the first sweep.
    frame(word, from, to, steps) {
      return pairs(call(m._velnor_frame, utf8(word), utf8(from), utf8(to), utf8(steps)).texts);
    },
    // The plots' texts, by key: each curve's label by its column.
    plotTexts() {
      return pairs(call(m._velnor_plot_texts).texts);
    },
    // The introduction's sample asteroids: name and diameter word as velnor
    // has them, the name for a reader and the size its button shows.
    samples() {
      const t = call(m._velnor_samples).texts;
      const all = [];
      for (let i = 0; i + 3 < t.length; i += 4) all.push({ name: t[i], word: t[i + 1], label: t[i + 2], size: t[i + 3] });
      return all;
    },
  };
}

// Bytes written in base64 and deflated in zlib's format, inflated by the
// browser.
async function inflated(base64) {
  if (typeof DecompressionStream !== "function") throw new Error("this browser has no DecompressionStream");
  const text = atob(base64);
  const bytes = new Uint8Array(text.length);
  for (let i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
  const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream("deflate"));
  return new Uint8Array(await new Response(stream).arrayBuffer());
}

// Loads the core from its factory (createVelnorCore) and gives its calls.
// The page hands over the WebAssembly it carries, deflated in base64; under
// node the factory reads it from the file beside its own.
export async function loadCore(factory, deflated) {
  const m = await factory(deflated === undefined ? {} : { wasmBinary: await inflated(deflated) });
  const io = bridge(m);
  return { mostBytes: io.mostBytes, ...runCalls(m, io), ...figureCalls(m, io), ...textCalls(m, io) };
}
