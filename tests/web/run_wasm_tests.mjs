// Runs the engine's unit tests built for WebAssembly (test_engine.js in the web build) under
// this node; exits 77 (skipped) when the web build has none, 1 with FA_WEB_TESTS_REQUIRED=1.
//
//   node tests/web/run_wasm_tests.mjs WEB_BUILD_DIR
import { spawnSync } from "node:child_process";
import { existsSync } from "node:fs";
import { join } from "node:path";

const program = join(process.argv[2] || "build-web", "test_engine.js");
if (!existsSync(program)) {
  const required = process.env.FA_WEB_TESTS_REQUIRED === "1";
  console.log(`${required ? "FAILED (the web tests are required)" : "skipped"}: no ${program} (scripts/build web)`);
  process.exit(required ? 1 : 77);
}
// This emscripten's output starts under node 20 only without node's own fetch.
const run = spawnSync(process.execPath, ["--no-experimental-fetch", program], { stdio: "inherit" });
process.exit(run.status === null ? 1 : run.status);
