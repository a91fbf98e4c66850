// Work spread over the frames to come, a step a frame, so that no frame
// lays out or paints all of it; a newer run of the same queue takes over.

import { timed } from "./timed.js";

// A queue: run(steps, done) runs each step in a frame of its own, timed,
// then done(); a later run drops what is left of this one.
export function frameQueue() {
  let generation = 0;
  return {
    run(steps, done) {
      const mine = ++generation;
      const next = (i) => {
        if (mine !== generation) return;
        if (i === steps.length) {
          done();
          return;
        }
        timed(steps[i]);
        requestAnimationFrame(() => next(i + 1));
      };
      requestAnimationFrame(() => next(0));
    },
  };
}
