// A headless Chromium that stays up and answers screenshot requests, so that
// a reference run of the CSS 2.1 reftests takes minutes instead of hours
// (starting the browser for every page costs about 1.5 s).
//
//   npm install puppeteer-core            (once, in a scratch folder)
//   node scripts/css21/chromium-shots.js &
//   ./run-reftests --renderer "curl -sf -G http://127.0.0.1:9777/shot --data-urlencode url={url} \
//       --data-urlencode out={out} -d w={width} -d h={height}" ...
//
// It renders with the flags run-reftests gives Chromium itself.
const http = require('http');
const puppeteer = require('puppeteer-core');

(async () => {
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--hide-scrollbars',
           '--force-device-scale-factor=1', '--force-color-profile=srgb', '--mute-audio',
           '--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--disable-default-apps', '--disable-extensions'],
  });
  const pages = [];  // one page per concurrent request, reused
  http.createServer(async (req, res) => {
    const q = new URL(req.url, 'http://localhost').searchParams;
    const page = pages.pop() || (await browser.newPage());
    try {
      await page.setViewport({width: +q.get('w'), height: +q.get('h'), deviceScaleFactor: 1});
      await page.goto(q.get('url'), {waitUntil: 'load', timeout: 20000});
      await page.screenshot({path: q.get('out')});
      res.writeHead(200);
      res.end('ok');
    } catch (e) {
      res.writeHead(500);
      res.end(String(e));
    } finally {
      pages.push(page);
    }
  }).listen(9777, '127.0.0.1');
})();
