// The game in headless Chromium, driven over the DevTools protocol on 127.0.0.1:
//   - the page loads (the loading bar goes, the game runs, nothing fails);
//   - a touch and a mouse click on the new-cat button give two cats;
//   - a hidden page pauses the game and stores the save;
//   - a reload finds the two cats (read back from IndexedDB).
// Screenshots of a phone-shaped and a desktop-shaped window are written to OUT.
//
//   node browser_test.js SITE OUT
// The buttons are found where the running game says they are (its dump-ui, the play
// scripts' view of the screen, in canvas pixels).
'use strict';
const {spawn} = require('child_process');
const fs = require('fs');
const path = require('path');
const os = require('os');
const WebSocket = require('ws');

const [site, out] = process.argv.slice(2);
const ROOT = path.resolve(__dirname, '../..');
const PHONE = {width: 405, height: 720};
const DESKTOP = {width: 1280, height: 800};

function fail(message) {
  console.error('browser-test: FAIL ' + message);
  process.exitCode = 1;
  throw new Error(message);
}

function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

// Starts a process and resolves with the first match of `pattern` in its output.
function startAndRead(command, args, pattern, stream) {
  const child = spawn(command, args, {stdio: ['ignore', 'pipe', 'pipe']});
  return new Promise((resolve, reject) => {
    let text = '';
    const timer = setTimeout(() => reject(new Error(command + ' did not start: ' + text)), 30000);
    child[stream].on('data', (chunk) => {
      text += chunk;
      const m = pattern.exec(text);
      if (m) {
        clearTimeout(timer);
        resolve({child, match: m});
      }
    });
    child.on('exit', (code) => reject(new Error(command + ' ended with ' + code + ': ' + text)));
  });
}

class DevTools {
  constructor(url) {
    this.ws = new WebSocket(url);
    this.next = 1;
    this.pending = new Map();
    this.listeners = [];
    this.ws.on('message', (data) => {
      const msg = JSON.parse(data);
      if (msg.id && this.pending.has(msg.id)) {
        const {resolve, reject} = this.pending.get(msg.id);
        this.pending.delete(msg.id);
        if (msg.error) reject(new Error(JSON.stringify(msg.error)));
        else resolve(msg.result);
      } else if (msg.method) {
        for (const l of this.listeners) l(msg);
      }
    });
  }
  open() {
    return new Promise((resolve, reject) => {
      this.ws.once('open', resolve);
      this.ws.once('error', reject);
    });
  }
  send(method, params = {}, sessionId) {
    const id = this.next++;
    const message = {id, method, params};
    if (sessionId) message.sessionId = sessionId;
    this.ws.send(JSON.stringify(message));
    // A browser that stops answering fails the test with the command it was asked, rather than
    // holding the run for ever.
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        this.pending.delete(id);
        reject(new Error(method + ' had no answer in 120 s'));
      }, 120000);
      this.pending.set(id, {
        resolve: (v) => (clearTimeout(timer), resolve(v)),
        reject: (e) => (clearTimeout(timer), reject(e)),
      });
    });
  }
  on(listener) {
    this.listeners.push(listener);
  }
}

async function main() {
  fs.mkdirSync(out, {recursive: true});
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'qm-chromium-'));
  const server = await startAndRead('python3', [path.join(ROOT, 'web/serve.py'), site, '0'],
                                    /(http:\/\/127\.0\.0\.1:\d+\/)/, 'stdout');
  const address = server.match[1];
  const chrome = await startAndRead('chromium', [
    '--headless=new', '--no-sandbox', '--remote-debugging-address=127.0.0.1',
    '--remote-debugging-port=0', '--user-data-dir=' + profile, '--no-first-run',
    '--disable-gpu', '--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio',
    '--autoplay-policy=user-gesture-required',
    `--window-size=${PHONE.width},${PHONE.height}`, 'about:blank'],
    /DevTools listening on (ws:\/\/\S+)/, 'stderr');
  const cleanup = async () => {
    const ended = new Promise((resolve) => chrome.child.once('exit', resolve));
    chrome.child.kill('SIGKILL');
    server.child.kill('SIGKILL');
    await ended;
    try {
      fs.rmSync(profile, {recursive: true, force: true});
    } catch (e) {
      console.warn('browser-test: the profile ' + profile + ' stays: ' + e.message);
    }
  };
  try {
    const dt = new DevTools(chrome.match[1]);
    await dt.open();
    const {targetId} = await dt.send('Target.createTarget', {url: 'about:blank'});
    const {sessionId} = await dt.send('Target.attachToTarget', {targetId, flatten: true});
    const page = (method, params) => dt.send(method, params, sessionId);
    const logs = [];
    const errors = [];
    dt.on((msg) => {
      if (msg.sessionId !== sessionId) return;
      if (msg.method === 'Runtime.consoleAPICalled')
        logs.push(msg.params.args.map((a) => a.value).join(' '));
      if (msg.method === 'Runtime.exceptionThrown')
        errors.push(msg.params.exceptionDetails.exception
                        ? msg.params.exceptionDetails.exception.description
                        : msg.params.exceptionDetails.text);
    });
    await page('Runtime.enable');
    await page('Page.enable');
    const evaluate = async (expression) => {
      const r = await page('Runtime.evaluate', {expression, returnByValue: true, awaitPromise: true});
      if (r.exceptionDetails) fail('page script failed: ' + expression + ': ' + r.exceptionDetails.text);
      return r.result.value;
    };
    const waitFor = async (what, expression, seconds) => {
      for (let i = 0; i < seconds * 10; i++) {
        if (await evaluate(expression)) return;
        await sleep(100);
      }
      fail(what + ' (after ' + seconds + ' s); page log:\n' + logs.slice(-20).join('\n') +
           (errors.length ? '\nerrors: ' + errors.join('\n') : ''));
    };
    const metrics = async (size, mobile) => {
      await page('Emulation.setDeviceMetricsOverride',
                 {width: size.width, height: size.height, deviceScaleFactor: 1, mobile});
      await page('Emulation.setTouchEmulationEnabled', {enabled: mobile, maxTouchPoints: 5});
    };
    const load = async () => {
      await page('Page.navigate', {url: address});
      await waitFor('the game runs', 'window.Module && Module.qmRunning && Module.qmRunning()', 90);
      await waitFor('the loading bar goes', "document.getElementById('loading').className === 'done'", 10);
      await sleep(1500);  // the first frames draw the castle
    };
    // Where a button of the game is on the page, in CSS pixels.
    const centre = async (suffix) => {
      const found = await evaluate(
          `(() => { Module.ccall('qm_web_dump_ui', null, ['string'], ['/tmp/ui.json']);
             const ui = JSON.parse(new TextDecoder().decode(Module.FS.readFile('/tmp/ui.json')));
             const e = ui.find((x) => x.path.endsWith(${JSON.stringify(suffix)}) && x.interactable);
             const c = document.getElementById('canvas'), r = c.getBoundingClientRect();
             return e ? [r.left + (e.rect[0] + e.rect[2] / 2) * r.width / c.width,
                         r.top + (e.rect[1] + e.rect[3] / 2) * r.height / c.height] : null; })()`);
      if (!found) fail('no ' + suffix + ' on the screen');
      return {x: found[0], y: found[1]};
    };
    const touch = async (suffix) => {
      const p = await centre(suffix);
      await page('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: [{x: p.x, y: p.y}]});
      await sleep(80);
      await page('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
      await sleep(400);
    };
    const click = async (suffix) => {
      const p = await centre(suffix);
      await page('Input.dispatchMouseEvent', {type: 'mouseMoved', x: p.x, y: p.y});
      await page('Input.dispatchMouseEvent', {type: 'mousePressed', x: p.x, y: p.y, button: 'left', clickCount: 1});
      await sleep(80);
      await page('Input.dispatchMouseEvent', {type: 'mouseReleased', x: p.x, y: p.y, button: 'left', clickCount: 1});
      await sleep(400);
    };
    const screenshot = async (name) => {
      const {data} = await page('Page.captureScreenshot', {format: 'png'});
      fs.writeFileSync(path.join(out, name), Buffer.from(data, 'base64'));
    };
    // The page is hidden as when the player switches tabs: the page's own visibility handler
    // runs, and the save is stored when it reports back.
    const hide = async () => {
      await evaluate("new Promise((resolve) => { Module.qmSaved = () => resolve(true);" +
                     " Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true});" +
                     " Object.defineProperty(document, 'hidden', {value: true, configurable: true});" +
                     " document.dispatchEvent(new Event('visibilitychange')); })");
    };
    const boardLines = () => logs.filter((l) => l.includes('Tablero guardado:'));

    // A fresh browser: the page loads and the game starts.
    await metrics(PHONE, true);
    await load();
    const size = await evaluate(
        "(() => { const r = document.getElementById('canvas').getBoundingClientRect();" +
        ' return [r.width, r.height, document.documentElement.scrollHeight <= innerHeight]; })()');
    if (Math.abs(size[0] * 16 - size[1] * 9) > 16) fail('the canvas is not 9:16: ' + size);
    if (!size[2]) fail('the page scrolls');
    await screenshot('phone-start.png');
    // The first start opens the settings, and closing them the tutorial.
    await touch('SettingsCloseButton');
    await sleep(300);
    await touch('TutorialNextButton');
    await touch('TutorialCloseButton');
    // The new-cat button fills in about 7 s; a touch, then a mouse click.
    await sleep(7500);
    await touch('NewCatButton');
    await sleep(7500);
    await click('NewCatButton');
    await sleep(800);
    await screenshot('phone-two-cats.png');
    await hide();
    const saved = boardLines().pop() || '';
    const cats = (line) => (line.split(':')[1] || '').split(';')[0].trim().split(/\s+/)
                               .filter((n) => n !== '-1').length;
    if (cats(saved) !== 2) fail('the hidden page saved "' + saved + '", expected two cats');
    if (await evaluate('Module.qmPendingSave()')) fail('the save was still pending after hiding');
    console.log('browser-test: ok a touch and a click gave two cats; the hidden page saved them');

    // A reload reads the save back from IndexedDB.
    logs.length = 0;
    await load();
    await hide();
    const reloaded = boardLines().pop() || '';
    if (cats(reloaded) !== 2) fail('after a reload the board is "' + reloaded + '", expected two cats');
    console.log('browser-test: ok a reload found the two cats');
    await screenshot('phone-reloaded.png');

    // The same page in a desktop-shaped window: letterboxed, no scrolling.
    await metrics(DESKTOP, false);
    await load();
    await screenshot('desktop.png');
    const box = await evaluate(
        "(() => { const r = document.getElementById('canvas').getBoundingClientRect();" +
        ' return [r.left, r.top, r.width, r.height]; })()');
    if (Math.abs(box[3] - DESKTOP.height) > 1 || Math.abs(box[0] * 2 + box[2] - DESKTOP.width) > 2)
      fail('the canvas is not centred at the full height: ' + box);
    if (errors.length) fail('the page threw: ' + errors.join('\n'));
    console.log('browser-test: ok the page loads, letterboxed at 9:16 (screenshots in ' + out + ')');
  } finally {
    await cleanup();
  }
}

main().then(() => process.exit(process.exitCode || 0), (e) => {
  if (!process.exitCode) console.error('browser-test: FAIL ' + e.message);
  process.exit(1);
});
