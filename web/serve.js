// A static server for the page on 127.0.0.1, for trying it (make web-serve) and for the browser test:
//   node web/serve.js FOLDER [PORT]   (port 0 picks a free one; the address is printed as the first line)
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// The file an address asks for within `root` (an absolute folder), or the status to answer instead: 400 for an
// address that cannot be read (a broken %-escape, a NUL), 404 for a path that leads outside the folder. Never
// throws, so that no address a browser or anyone else sends can end the server.
function fileOf(root, address) {
  let wanted;
  try {
    wanted = decodeURIComponent(new URL(address, 'http://localhost').pathname);
  } catch (error) {
    return { status: 400 };
  }
  if (wanted.includes('\0')) return { status: 400 };  // the file system would refuse the name by throwing
  const file = path.join(root, wanted.endsWith('/') ? wanted + 'index.html' : wanted);
  return file.startsWith(root + path.sep) ? { file } : { status: 404 };
}

// Answers with the regular file at `file` (within `root`, a real path with no link in it), or a 404: a link that
// leads outside the folder, a folder, a FIFO, a device or a socket is not served. The file is opened without
// waiting (a FIFO with no writer would hold one of node's few file threads for good, and after four of them the
// server answered nothing more) and looked at once open, so what is read is what was judged.
function sendFile(root, file, response) {
  const notFound = () => response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
  fs.realpath(file, (error, real) => {
    if (error || !real.startsWith(root + path.sep)) return notFound();
    const { O_RDONLY, O_NONBLOCK, O_NOFOLLOW } = fs.constants;
    fs.open(real, O_RDONLY | O_NONBLOCK | O_NOFOLLOW, (error, fd) => {
      if (error) return notFound();
      const done = (answer) => fs.close(fd, answer);
      fs.fstat(fd, (error, stat) => {
        if (error || !stat.isFile()) return done(notFound);
        fs.readFile(fd, (error, body) => done(() => {
          if (error) return notFound();
          response.writeHead(200, {
            'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
            'Cache-Control': 'no-store',
          });
          response.end(body);
        }));
      });
    });
  });
}

// Serves FOLDER's regular files by their path; anything outside it (by the address or by a link), missing or not
// a regular file is a 404, an address that cannot be read a 400.
function serve(folder, port, onListening) {
  const root = fs.realpathSync(path.resolve(folder));
  const server = http.createServer((request, response) => {
    const { file, status } = fileOf(root, request.url);
    if (!file) {
      const text = status === 400 ? 'bad request\n' : 'not found\n';
      response.writeHead(status, { 'Content-Type': 'text/plain' }).end(text);
      return;
    }
    sendFile(root, file, response);
  });
  server.listen(port, '127.0.0.1', () => onListening(server, `http://127.0.0.1:${server.address().port}/`));
  return server;
}

if (require.main === module) {
  const folder = process.argv[2] || 'build/web';
  serve(folder, Number(process.argv[3] || 8000), (server, address) => {
    console.log(address);
    console.log(`Serving ${folder}; Ctrl+C stops.`);
  });
}
module.exports = { serve, fileOf };
