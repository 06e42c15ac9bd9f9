// Serves the web build's folder with the headers a page with threads needs (cross-origin
// isolation: COOP and COEP), on 127.0.0.1 unless told otherwise; over HTTPS when given a
// certificate and its key (a phone's browser opens the camera only on https:// or on its
// own localhost). Only files inside the folder are served; anything else is 404.
//
//   node scripts/web/serve.mjs [--dir build-web] [--port 8080] [--host 127.0.0.1]
//                              [--cert cert.pem --key key.pem]
import { createServer } from "node:http";
import { createServer as createSecureServer } from "node:https";
import { readFileSync } from "node:fs";
import { gzipSync } from "node:zlib";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize, resolve, sep } from "node:path";
import { fileURLToPath } from "node:url";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
  ".json": "application/json",
};

// Compressed once per file version: the wasm and the preloaded data shrink to about a
// third and two thirds.
const compressed = new Map();
function gzipped(file, body, mtime) {
  const known = compressed.get(file);
  if (known && known.mtime === mtime) return known.body;
  const zipped = gzipSync(body, { level: 6 });
  compressed.set(file, { mtime, body: zipped });
  return zipped;
}

export function serve({ dir, port = 8080, host = "127.0.0.1", cert = null, key = null }) {
  const root = resolve(dir);
  const answer = async (req, res) => {
    const headers = {
      "Cross-Origin-Opener-Policy": "same-origin",
      "Cross-Origin-Embedder-Policy": "require-corp",
      "Cross-Origin-Resource-Policy": "same-origin",
      "Cache-Control": "no-cache",
    };
    try {
      const path = decodeURIComponent(new URL(req.url, "http://localhost").pathname);
      let file = normalize(join(root, path));
      if (file !== root && !file.startsWith(root + sep)) throw new Error("outside");
      let info = await stat(file);
      if (info.isDirectory()) {
        file = join(file, "index.html");
        info = await stat(file);
      }
      let body = await readFile(file);
      const type = { "Content-Type": types[extname(file)] || "application/octet-stream" };
      if (/\bgzip\b/.test(req.headers["accept-encoding"] || "")) {
        body = gzipped(file, body, info.mtimeMs);
        type["Content-Encoding"] = "gzip";
      }
      res.writeHead(200, { ...headers, ...type, "Content-Length": body.length });
      res.end(req.method === "HEAD" ? undefined : body);
    } catch {
      res.writeHead(404, { ...headers, "Content-Type": "text/plain" });
      res.end("not found\n");
    }
  };
  const server = cert ? createSecureServer({ cert, key }, answer) : createServer(answer);
  return new Promise((done, fail) => {
    server.once("error", fail);
    server.listen(port, host, () => done(server));
  });
}

function option(args, name, fallback) {
  const i = args.indexOf(name);
  return i >= 0 && i + 1 < args.length ? args[i + 1] : fallback;
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  const args = process.argv.slice(2);
  const dir = option(args, "--dir", "build-web");
  const host = option(args, "--host", "127.0.0.1");
  const port = Number(option(args, "--port", "8080"));
  const certFile = option(args, "--cert", null), keyFile = option(args, "--key", null);
  if (!certFile !== !keyFile) {
    console.error("serve: --cert and --key go together");
    process.exit(2);
  }
  const cert = certFile && readFileSync(certFile), key = keyFile && readFileSync(keyFile);
  const server = await serve({ dir, port, host, cert, key });
  const { port: bound } = server.address();
  console.log(`serving ${resolve(dir)} on ${cert ? "https" : "http"}://${host}:${bound}/ (Ctrl-C stops)`);
}
