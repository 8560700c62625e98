// What the page tests and the browser benchmark share: the page's folder
// served on 127.0.0.1 (a port of the system's choosing), and the system's
// Chromium driven by puppeteer-core, headless, with nothing reaching out to
// the network. Chromium is found on PATH or in GROTTIX_CHROMIUM.
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const TYPES = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.css': 'text/css',
               '.png': 'image/png'};

// Serves `folder` until close(); answers the server and its address.
function serve(folder) {
  folder = path.resolve(folder);
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(folder, name.endsWith('/') ? name + 'index.html' : name);
    if (!file.startsWith(folder) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, {'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream'});
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () =>
    resolve({server, address: `http://127.0.0.1:${server.address().port}/`})));
}

function findChromium() {
  if (process.env.GROTTIX_CHROMIUM) return process.env.GROTTIX_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const candidate = path.join(dir, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch (e) { /* not here */ }
    }
  }
  return null;
}

// A headless Chromium with a profile folder of its own, removed on close.
async function launch() {
  const executablePath = findChromium();
  if (!executablePath) throw new Error('no Chromium found on PATH (or set GROTTIX_CHROMIUM)');
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'grottix-chromium-'));
  const args = ['--headless=new', '--disable-gpu', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--disable-quic', `--user-data-dir=${profile}`,
                // No name is looked up anywhere: a page the game opens (the maker's) fails at once.
                '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1'];
  // Chromium's sandbox refuses root; ordinary users keep it.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath, args, headless: true, defaultViewport: null,
                                          protocolTimeout: 60000});
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, {recursive: true, force: true});
  };
  return browser;
}

module.exports = {serve, launch, findChromium};
