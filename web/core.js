// The one door into the WebAssembly core: every figure, verdict and message
// the page shows comes through here, from the C++ that velnor and
// velnor-table are built from.  Bytes go in and out; results are copied
// out and freed at once.

const encoder = new TextEncoder();
const decoder = new TextDecoder();

// The most bytes of input a call takes: the core copies them into its own
// memory, which holds the output too.
export const mostInput = 64 << 20;

// A string as UTF-8, or bytes as they are.
function asBytes(input) {
  if (input instanceof Uint8Array) return input;
  if (input === undefined || input === null) return new Uint8Array(0);
  return encoder.encode(String(input));
}

// Loads the core from its factory (createVelnorCore) and gives its calls.
export async function loadCore(factory) {
  const m = await factory();

  // Copies bytes into the core's memory; the caller releases them.
  function place(bytes) {
    if (bytes.length > mostInput)
      throw new RangeError(`velnor: input of ${bytes.length} bytes; the page takes at most ${mostInput}`);
    const p = m._velnor_alloc(bytes.length);
    if (p === 0) throw new RangeError(`velnor: no memory for ${bytes.length} bytes of input`);
    m.HEAPU8.set(bytes, p);
    return p;
  }

  // Calls fn with each input as (pointer, length), then reads and frees the
  // result it returns.
  function call(fn, ...inputs) {
    const placed = [];
    try {
      for (const bytes of inputs) placed.push(place(bytes));
    } catch (e) {
      placed.forEach((p) => m._velnor_release(p));
      throw e;
    }
    const args = [];
    inputs.forEach((bytes, i) => args.push(placed[i], bytes.length));
    const r = fn(...args);
    placed.forEach((p) => m._velnor_release(p));
    const texts = [];
    const count = m._velnor_result_count(r);
    for (let i = 0; i < count; i++) {
      const p = m._velnor_result_data(r, i);
      texts.push(decoder.decode(m.HEAPU8.subarray(p, p + m._velnor_result_size(r, i))));
    }
    const status = m._velnor_result_status(r);
    m._velnor_result_free(r);
    return { status, texts };
  }

  // The arguments one after the other, each ended by a zero byte.
  function argumentBytes(args) {
    return asBytes(Array.from(args, (a) => String(a) + "\0").join(""));
  }

  const kinds = ["empty", "accepted", "refused"];

  return {
    // velnor on this standard input: what it writes to velnor.txt.
    session(input) {
      const r = call(m._velnor_session, asBytes(input));
      return { transcript: r.texts[0], status: r.status, stderr: r.texts[1] };
    },
    // velnor-table with these arguments and standard input.
    table(args, input) {
      const r = call(m._velnor_table, argumentBytes(args ?? []), asBytes(input));
      return { stdout: r.texts[0], stderr: r.texts[1], status: r.status };
    },
    // The field as the dialogue reads a diameter word.
    view(field) {
      const r = call(m._velnor_view, asBytes(field));
      const [message, figures, deuteriumTritium, hydrogenLithium6, word] = r.texts;
      return { kind: kinds[r.status], message, figures, deuteriumTritium, hydrogenLithium6, word };
    },
    // The introduction's sample asteroids: name and diameter word.
    samples() {
      const t = call(m._velnor_samples).texts;
      const all = [];
      for (let i = 0; i + 1 < t.length; i += 2) all.push({ name: t[i], word: t[i + 1] });
      return all;
    },
  };
}
