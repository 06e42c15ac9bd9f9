// The web page end to end in headless Chromium with a fake camera: the camera shows a
// booklet page (a frame of the session clip, held still); the page opens, Play is pressed
// on the canvas, the main scene comes, and the page's lesson is shown, with the tracker's
// corners within 1 px of the native tracker tool's on the same picture, and a photo taken
// from the capture bar is offered as a download. Prints the page's
// figures (first frame, recognition time, frame rate, main-thread p95).
//
//   node tests/web/browser_test.mjs SOURCE_DIR WEB_BUILD_DIR NATIVE_PROGRAM
// Exits 77 (skipped) without Chromium, the web build or playwright-core; with
// FA_WEB_TESTS_REQUIRED=1 (scripts/test, after it built the page) that is a failure.
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { delimiter, join } from "node:path";
import { serve } from "../../scripts/web/serve.mjs";

const SKIP = 77;
const [source, webDir, nativeProgram] = process.argv.slice(2);
// A frame of the clip with PAG-09-10 in view (tests/sessions/camera/clip_dispatch.session).
const frame = join(source, "tests/sessions/camera/clip/frame-020.jpg");
const page = "PAG-09-10";
const lessonPanel = "canvas_totale/#3";

function skip(why) {
  const required = process.env.FA_WEB_TESTS_REQUIRED === "1";
  console.log(`${required ? "FAILED (the web tests are required)" : "skipped"}: ${why}`);
  process.exit(required ? 1 : SKIP);
}

function findChromium() {
  if (process.env.FA_CHROMIUM) return process.env.FA_CHROMIUM;
  for (const dir of (process.env.PATH || "").split(delimiter))
    for (const name of ["chromium", "chromium-browser"]) if (existsSync(join(dir, name))) return join(dir, name);
  return null;
}

function loadPlaywright() {
  try {
    return createRequire(join(source, "tests/web/package.json"))("playwright-core");
  } catch {
    return null;
  }
}

function nativeCorners(work) {
  const out = execFileSync(nativeProgram, ["tracker", "--targets", join(source, "assets/pages"), "--camera", frame], {
    env: { ...process.env, XDG_CACHE_HOME: join(work, "cache") },
    encoding: "utf8",
  });
  for (const line of out.split("\n")) {
    if (!line.startsWith("{\"frame\"")) continue;
    const t = JSON.parse(line).targets.find((x) => x.name === page);
    if (t) return t.corners;
  }
  throw new Error(`the native tracker did not find ${page} in ${frame}`);
}

async function waitFor(what, check, seconds) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > until) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, 100));
  }
}

function largestShift(a, b) {
  let worst = 0;
  for (let i = 0; i < 4; ++i) worst = Math.max(worst, Math.hypot(a[i][0] - b[i][0], a[i][1] - b[i][1]));
  return worst;
}

const chromium = findChromium();
if (!chromium) skip("no chromium on PATH (FA_CHROMIUM names another)");
if (!existsSync(join(webDir, "fascicolo-ar.wasm"))) skip(`no web build in ${webDir} (scripts/build web)`);
const playwright = loadPlaywright();
if (!playwright) skip("playwright-core is not installed (scripts/build web installs it)");

const work = mkdtempSync(join(tmpdir(), "fa-web-test-"));
let browser = null, server = null, tab = null, failed = false;
const log = [];
try {
  const expected = nativeCorners(work);
  // Chromium's fake camera plays a Motion-JPEG file in a loop: one JPEG frame is a still view.
  const clip = join(work, "camera.mjpeg");
  writeFileSync(clip, readFileSync(frame));
  server = await serve({ dir: webDir, port: 0 });
  const url = `http://127.0.0.1:${server.address().port}/index.html${process.env.FA_WEB_QUERY || ""}`;
  browser = await playwright.chromium.launch({
    executablePath: chromium,
    headless: true,
    args: [
      "--use-fake-ui-for-media-stream", "--use-fake-device-for-media-stream",
      `--use-file-for-fake-video-capture=${clip}`,
      "--disable-background-networking", "--disable-component-update", "--disable-sync", "--no-first-run",
      "--disable-quic",
    ],
  });
  tab = await browser.newPage({ viewport: { width: 540, height: 960 } });
  tab.on("console", (m) => log.push(m.text()));
  tab.on("pageerror", (e) => log.push(`page error: ${e.message}`));
  await tab.goto(url);
  const fa = (expr) => tab.evaluate(expr);
  await waitFor("the first frame", () => fa("window.fa && window.fa.ready && window.fa.status().frames > 0"), 60);
  const play = await waitFor("the Play button", () => fa("window.fa.locate('Play')"), 10);
  await tab.mouse.click(play.x, play.y);  // the viewport's CSS pixels are the canvas's (ratio 1)
  await waitFor("the main scene", () => fa("window.fa.status().scenes.includes('fascicolo4a')"), 20);
  // The page is declared (detected), then followed (tracked): its lesson shows from the first.
  await waitFor(`${page}'s lesson`, () => fa(`(() => {
      const d = window.fa.dump('${page}/#0'), p = window.fa.dump('${lessonPanel}');
      return d && d.active && p && p.active; })()`), 20);
  const status = await waitFor(`${page} tracked`, () => fa(`(() => {
      const s = window.fa.status();
      return s.tracker.targets.some((t) => t.name === '${page}' && t.status === 'tracked') && s; })()`), 10);
  const got = status.tracker.targets.find((t) => t.name === page);
  const shift = largestShift(got.corners, expected);
  // A photo from the menu's capture bar comes to the user as a download.
  const photo = await waitFor("the photo button", () => fa("window.fa.locate('Canvas_menu/Cattura/Bottone_foto')"), 5);
  const download = tab.waitForEvent("download", { timeout: 15000 });
  await tab.mouse.click(photo.x, photo.y);
  const file = await download;
  const offered = file.suggestedFilename();
  const png = readFileSync(await file.path());
  if (png.length < 1000 || png.toString("latin1", 1, 4) !== "PNG") throw new Error(`${offered} is no PNG picture`);
  // Following for a while: the frame rate and the main thread's time per frame.
  await new Promise((r) => setTimeout(r, 3000));
  const after = await fa("window.fa.status()");
  const t = after.tracker;
  const figures = {
    first_frame_ms: Math.round(status.first_frame_ms),
    recognition_ms: Math.round(t.first_found_ms - t.first_picture_ms),
    first_search_ms: Math.round(t.first_search_ms - t.first_picture_ms),
    first_found: t.first_found,
    fps: Number(after.fps.toFixed(1)),
    busy_p95_ms: Number(after.busy_p95_ms.toFixed(1)),
    busy_max_ms: Number((after.busy_max_ms ?? 0).toFixed(1)),
    follow_ms: Number(t.last_ms.toFixed(1)),
    database_ms: Math.round(t.database_ms),
    warm_up_ms: Math.round(t.warm_up_ms ?? 0),
    delay_ms: Number((t.last_delay_ms ?? 0).toFixed(1)),
    database_cached: t.database_cached,
    corner_shift_px: Number(shift.toFixed(3)),
    download: offered,
  };
  console.log("web figures: " + JSON.stringify(figures));
  if (shift > 1) throw new Error(`corners differ from the native tool's by ${shift.toFixed(2)} px`);
  if (offered !== "PictureShare.png") throw new Error(`the photo came as ${offered}, not PictureShare.png`);
  if (t.first_found !== page) throw new Error(`the first page found was ${t.first_found}, not ${page}`);
  console.log("1 passed, 0 failed");
} catch (e) {
  failed = true;
  console.error(`FAILED: ${e.message}`);
  if (tab) console.error("app status: " + (await tab.evaluate("JSON.stringify(window.fa && window.fa.status())").catch(() => "?")));
  if (log.length) console.error("page console (last lines):\n  " + log.slice(-40).join("\n  "));
} finally {
  if (browser) await browser.close();
  if (server) server.close();
  rmSync(work, { recursive: true, force: true });
}
if (failed) {
  process.exit(1);
}
