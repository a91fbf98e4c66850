// Numbers as a reader writes them: the core's "%.3e" text, 1.460e+05, as
// 1.460 × 10⁵.  Only the characters change; the digits are the core's.

const superscripts = { "-": "\u207b", 0: "\u2070", 1: "\u00b9", 2: "\u00b2", 3: "\u00b3", 4: "\u2074",
  5: "\u2075", 6: "\u2076", 7: "\u2077", 8: "\u2078", 9: "\u2079" };

// A power of ten as 10 with a superscript exponent: "-5" gives 10⁻⁵.
export function powerOfTen(exponent) {
  return "10" + String(exponent).replace(/./g, (c) => superscripts[c]);
}

// One number in printf's %e form as mantissa × 10 to the exponent, with the
// exponent's leading zeros and plus sign dropped, and no power for 10⁰;
// any other text stays as it is.
export function pretty(text) {
  const m = /^(-?)(\d\.\d+)e([+-])(\d+)$/.exec(text);
  if (!m) return text;
  const [, sign, mantissa, expSign, digits] = m;
  const exponent = digits.replace(/^0+(?=\d)/, "");
  const number = (sign ? "\u2212" : "") + mantissa;
  if (exponent === "0") return number;
  return `${number} \u00d7 ${powerOfTen((expSign === "-" ? "-" : "") + exponent)}`;
}

// Every number in %e form inside a text, reformatted so.
export function prettyText(text) {
  return text.replace(/-?\d\.\d+e[+-]\d+/g, pretty);
}
