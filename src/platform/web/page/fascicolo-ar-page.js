// The page around the app: it sizes the canvas, feeds the camera's pictures to the app,
// turns pointer and touch presses into the app's presses, plays the app's sound through
// Web Audio and offers the app's captures as downloads. window.fa answers the app's
// figures and state (for the page's figures panel and the browser tests).
"use strict";

(function () {
  const canvas = document.getElementById("canvas");
  const note = document.getElementById("note");
  const video = document.getElementById("camera");
  const params = new URLSearchParams(location.search);
  // The tracker works on pictures of at most 640 × 480; larger ones only cost copying.
  const maxPicture = { width: 640, height: 480 };
  let grabber = null;
  let lastVideoTime = -1;
  let audio = null;

  function say(text) { note.textContent = text; }

  function fitCanvas() {
    const ratio = window.devicePixelRatio || 1;
    canvas.width = Math.max(1, Math.round(canvas.clientWidth * ratio));
    canvas.height = Math.max(1, Math.round(canvas.clientHeight * ratio));
  }

  function pictureSize() {
    const w = video.videoWidth, h = video.videoHeight;
    const portrait = h > w;
    const maxW = portrait ? maxPicture.height : maxPicture.width;
    const maxH = portrait ? maxPicture.width : maxPicture.height;
    const scale = Math.min(1, maxW / w, maxH / h);
    return { width: Math.round(w * scale), height: Math.round(h * scale) };
  }

  // The layouts of video frames the app takes (web_camera.hpp), by the browser's names.
  const layouts = { RGBA: 0, RGBX: 0, BGRA: 1, BGRX: 1, I420: 2, NV12: 3 };
  let copying = false;

  // A video frame copied as the browser decoded it, off the main thread's critical path:
  // the copy lands in the app's next buffer and is announced once complete.
  function copyVideoFrame() {
    let frame;
    try { frame = new VideoFrame(video); } catch { return false; }
    const layout = layouts[frame.format];
    const w = frame.visibleRect.width, h = frame.visibleRect.height;
    const at = layout === undefined ? 0 : Module._fa_camera_picture_buffer(w, h, layout);
    if (!at) { frame.close(); return false; }
    copying = true;
    frame.copyTo(Module.HEAPU8.subarray(at, at + frame.allocationSize()))
      .then(() => Module._fa_camera_picture_ready())
      .catch(() => {})
      .finally(() => { frame.close(); copying = false; });
    return true;
  }

  // Where video frames cannot be copied whole: drawn on a canvas and read back as RGBA.
  function copyThroughCanvas() {
    const size = pictureSize();
    if (!grabber || grabber.canvas.width !== size.width || grabber.canvas.height !== size.height) {
      const c = document.createElement("canvas");
      c.width = size.width;
      c.height = size.height;
      grabber = c.getContext("2d", { willReadFrequently: true });
    }
    grabber.drawImage(video, 0, 0, size.width, size.height);
    const pixels = grabber.getImageData(0, 0, size.width, size.height).data;
    const at = Module._fa_camera_picture_buffer(size.width, size.height, layouts.RGBA);
    if (!at) return;
    Module.HEAPU8.set(pixels, at);
    Module._fa_camera_picture_ready();
  }

  // Called by the app at the start of each of its frames: the newest camera picture, if
  // the video has moved on since the last one.
  function grabCameraPicture() {
    if (copying || !video.srcObject || video.readyState < 2 || video.videoWidth === 0) return;
    if (video.currentTime === lastVideoTime) return;
    lastVideoTime = video.currentTime;
    if (typeof VideoFrame !== "undefined" && copyVideoFrame()) return;
    copyThroughCanvas();
  }

  async function openCamera() {
    if (!navigator.mediaDevices || !navigator.mediaDevices.getUserMedia) {
      say("La fotocamera non è disponibile: apri la pagina da https:// o da localhost.");
      return;
    }
    try {
      const stream = await navigator.mediaDevices.getUserMedia({
        audio: false,
        video: { facingMode: { ideal: "environment" }, width: { ideal: 640 }, height: { ideal: 480 } },
      });
      video.srcObject = stream;
      await video.play();
      say("");
    } catch (e) {
      say("Senza fotocamera (" + e.name + "): l'app funziona, ma non riconosce le pagine.");
    }
  }

  // Browsers start sound only after a touch or a click on the page.
  function startAudio() {
    if (audio) return;
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    audio = new Context();
    const node = audio.createScriptProcessor(2048, 0, 2);
    node.onaudioprocess = (event) => {
      const left = event.outputBuffer.getChannelData(0), right = event.outputBuffer.getChannelData(1);
      const frames = left.length;
      const at = Module._fa_audio_mix(frames, audio.sampleRate);
      if (!at) { left.fill(0); right.fill(0); return; }
      const mixed = Module.HEAPF32.subarray(at >> 2, (at >> 2) + 2 * frames);
      for (let i = 0; i < frames; ++i) { left[i] = mixed[2 * i]; right[i] = mixed[2 * i + 1]; }
    };
    node.connect(audio.destination);
  }

  function canvasPixel(event) {
    const rect = canvas.getBoundingClientRect();
    return {
      x: (event.clientX - rect.left) * (canvas.width / rect.width),
      y: (event.clientY - rect.top) * (canvas.height / rect.height),
    };
  }

  canvas.addEventListener("pointerdown", startAudio);
  canvas.addEventListener("pointerup", (event) => {
    if (!event.isPrimary) return;
    const p = canvasPixel(event);
    Module._fa_press(p.x, p.y);
  });
  window.addEventListener("resize", fitCanvas);

  function offerDownload(name, bytes) {
    const url = URL.createObjectURL(new Blob([bytes], { type: "image/png" }));
    const link = document.createElement("a");
    link.href = url;
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
    console.log("fascicolo-ar: offered " + name + " (" + bytes.length + " bytes)");
  }

  function answer(fn, arg) {
    const text = arg === undefined ? Module.UTF8ToString(fn()) : Module.ccall(fn, "string", ["string"], [arg]);
    return JSON.parse(text);
  }

  window.fa = {
    ready: false,
    status: () => answer(Module._fa_status),
    dump: (path) => answer("fa_dump", path),
    locate: (path) => answer("fa_locate", path),
  };

  function showFigures() {
    if (!window.fa.ready) return;
    const s = window.fa.status();
    const t = s.tracker || {};
    document.getElementById("figures").textContent =
      "fps " + s.fps.toFixed(1) + "  p95 " + s.busy_p95_ms.toFixed(1) + " ms\n" +
      "tracker " + (t.last_ms || 0).toFixed(1) + " ms  " + (t.targets || []).map((x) => x.name + " " + x.status).join(", ");
  }

  window.Module = {
    canvas: canvas,
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    preRun: [fitCanvas],
    onRuntimeInitialized: () => {
      window.fa.ready = true;
      say("");
      openCamera();
      if (params.get("figures") === "1") setInterval(showFigures, 500);
    },
    grabCameraPicture: grabCameraPicture,
    offerDownload: offerDownload,
    onQuit: () => say("L'app è stata chiusa. Ricarica la pagina per ricominciare."),
    setStatus: (text) => { if (text) say(text); },
  };
})();
