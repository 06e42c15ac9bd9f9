// The web page's figures over several runs of the browser test (headless Chromium, the fake
// camera showing a booklet page): the first frame, the time from the first camera picture
// to the page recognised, the frame rate and the main thread's 95th percentile, as medians
// with their range. Runs each page setting given (a query string, "" for the defaults) in
// turn, round after round, so a machine whose load changes weighs on all of them alike.
//
//   node bench/web/page_figures.mjs SOURCE_DIR WEB_BUILD_DIR NATIVE_PROGRAM ROUNDS [QUERY...]
//   e.g. ... build-web build/src/fascicolo-ar 5 "" "?features=800" "?threads=2"
import { spawnSync } from "node:child_process";
import { join } from "node:path";

const [source, webDir, nativeProgram, roundsText, ...given] = process.argv.slice(2);
const queries = given.length ? given : [""];
const rounds = Number(roundsText || 3);
const shown = ["first_frame_ms", "recognition_ms", "fps", "busy_p95_ms", "follow_ms", "corner_shift_px"];
const runs = new Map(queries.map((q) => [q, []]));

for (let r = 0; r < rounds; ++r)
  for (const q of queries) {
    const run = spawnSync(process.execPath, [join(source, "tests/web/browser_test.mjs"), source, webDir, nativeProgram], {
      env: { ...process.env, FA_WEB_QUERY: q },
      encoding: "utf8",
    });
    const line = (run.stdout || "").split("\n").find((l) => l.startsWith("web figures: "));
    if (run.status !== 0 || !line) {
      console.error(`${q || "(defaults)"}: run ${r + 1} failed\n${run.stdout}${run.stderr}`);
      continue;
    }
    runs.get(q).push(JSON.parse(line.slice("web figures: ".length)));
  }

function summary(values) {
  const v = [...values].sort((a, b) => a - b);
  const median = v.length % 2 ? v[(v.length - 1) / 2] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2;
  return `${Number(median.toFixed(3))} (${v[0]}–${v[v.length - 1]})`;
}

for (const [q, figures] of runs) {
  console.log(`${q || "(defaults)"}: ${figures.length} runs`);
  if (!figures.length) continue;
  for (const name of shown) console.log(`  ${name}: ${summary(figures.map((f) => f[name]))}`);
}
