// The time the page spends on an update, piece by piece, as the user
// timing entries "velnor-update", for the benchmark: an update is done in
// several tasks and frames.

const most = 1000;

// Runs work, and records how long it took.
export function timed(work) {
  const start = performance.now();
  try {
    return work();
  } finally {
    if (performance.getEntriesByName("velnor-update").length >= most) performance.clearMeasures("velnor-update");
    performance.measure("velnor-update", { start });
  }
}
