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
      if ((await stat(file)).isDirectory()) file = join(file, "index.html");
      const body = await readFile(file);
      res.writeHead(200, { ...headers, "Content-Type": types[extname(file)] || "application/octet-stream" });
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
