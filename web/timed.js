// The time the page spends on an update, piece by piece, as the user
// timing entries "velnor-update", for the benchmark: an update is done in
// several tasks and frames.  A piece is timed until the microtasks it
// queued have run too, as uPlot draws in one.

const most = 1000;

// Runs work, and records how long it and its microtasks took.
export function timed(work) {
  const start = performance.now();
  const record = () => {
    if (performance.getEntriesByName("velnor-update").length >= most) performance.clearMeasures("velnor-update");
    performance.measure("velnor-update", { start });
  };
  try {
    return work();
  } finally {
    queueMicrotask(() => queueMicrotask(() => queueMicrotask(record)));
  }
}
