// uPlot, evaluated on first use rather than while the page is parsed, so
// that velnor's figures show first: tools/web_page.mjs puts the library's
// source, with its licence notice, in place of the marker below.
export function loadUplot() {
  /* velnor:uplot */
  return uPlot; // eslint-disable-line no-undef
}
