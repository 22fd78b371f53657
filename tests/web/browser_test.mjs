// The browser version in headless Chromium, driven over the DevTools protocol (node's own
// WebSocket, no packages). It serves the build on 127.0.0.1, opens the page at 540 x 960 with
// touch emulation, presses Play with a touch and lets the bot play level 1 in the page at a fixed
// frame time; it checks that the bot's report matches the native headless run's for the same seed
// (outcome, letters, word, reward, coins), that a screenshot shows the game, that the coins are
// still there after a reload, and counts the frames of 5 seconds of play (a figure told against
// its goal, as is the time to the first frame: speed depends on the machine and its load, so it
// never fails the test). Then the bad input: a
// browser without WebGL2 gets a page that says so, and one that refuses storage runs the game and
// says once that progress will not be kept.
//
//   node --experimental-websocket browser_test.mjs --site DIR --native WORDRUNNER --png-check PNG_CHECK
//        [--chromium PATH] [--out DIR] [--seed N] [--assets DIR] [--preload LIBRARY]
//
// --preload: a library Chromium is started with (LD_PRELOAD), cpu_affinity.c, which keeps its
// software GPU's threads on the cores this test may use.
//
// Prints the figures (download size, time to the first frame, frame rate) and writes them to
// <out>/browser-figures.json. Exit code 0 when every check passed, 1 otherwise.
import { spawn, execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';

const DT = '0.016666667';

function options() {
  const o = { seed: '7', out: os.tmpdir(), chromium: process.env.CHROMIUM || 'chromium',
              assets: path.join(path.dirname(new URL(import.meta.url).pathname), '..', '..', 'Assets') };
  const argv = process.argv.slice(2);
  for (let i = 0; i < argv.length; i += 2) o[argv[i].replace(/^--/, '').replace(/-(.)/g, (_, c) => c.toUpperCase())] = argv[i + 1];
  for (const needed of ['site', 'native', 'pngCheck'])
    if (!o[needed]) throw new Error(`--${needed.replace(/[A-Z]/g, (c) => '-' + c.toLowerCase())} is missing`);
  return o;
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const failures = [];
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures.push(what);
  return ok;
}
// A speed figure: told against its goal, never failing the test (it depends on the machine's load).
function figure(met, what) {
  console.log(`${met ? 'goal met   ' : 'goal missed'} ${what}`);
}

// CPU milliseconds used so far by the test's Chromium processes, by kind (gpu-process, renderer ...).
function processTimes() {
  const times = {};
  for (const pid of fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
    let command = '';
    let stat = '';
    try {
      command = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
    } catch {
      continue;
    }
    if (!command.includes('wordrunner-chromium-')) continue;
    const kind = (command.match(/--type=([a-z-]+)/) || [null, 'browser'])[1];
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    times[kind] = (times[kind] || 0) + ((+fields[11] + +fields[12]) * 1000) / 100; // clock ticks of 10 ms
  }
  return times;
}

// The cores a process or thread may run on, from its /proc status ("0-3,8" as a set of numbers).
function allowedCores(statusFile) {
  const list = fs.readFileSync(statusFile, 'utf8').match(/^Cpus_allowed_list:\s*(\S+)/m)[1];
  const cores = new Set();
  for (const part of list.split(',')) {
    const [first, last = first] = part.split('-').map(Number);
    for (let c = first; c <= last; ++c) cores.add(c);
  }
  return cores;
}

// The threads of the test's Chromium processes that may run on cores this test was not given.
function threadsOffOurCores() {
  const ours = allowedCores('/proc/self/status');
  const off = [];
  for (const pid of fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
    try {
      if (!fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes('wordrunner-chromium-')) continue;
      for (const tid of fs.readdirSync(`/proc/${pid}/task`)) {
        const cores = allowedCores(`/proc/${pid}/task/${tid}/status`);
        if ([...cores].some((c) => !ours.has(c)))
          off.push(`${fs.readFileSync(`/proc/${pid}/task/${tid}/comm`, 'utf8').trim()} (${[...cores].join(',')})`);
      }
    } catch {
      continue; // a process or thread that ended meanwhile
    }
  }
  return off;
}

// A child process whose first output line matching `pattern` is awaited.
function startProcess(command, args, pattern, stream, env = process.env) {
  const child = spawn(command, args, { stdio: ['ignore', 'pipe', 'pipe'], env });
  return new Promise((resolve, reject) => {
    let seen = '';
    const timer = setTimeout(() => reject(new Error(`${command} did not start: ${seen.slice(-400)}`)), 30000);
    child.on('exit', (code) => reject(new Error(`${command} ended (exit ${code}): ${seen.slice(-400)}`)));
    child[stream].on('data', (chunk) => {
      seen += chunk;
      const m = seen.match(pattern);
      if (m) {
        clearTimeout(timer);
        resolve({ child, match: m });
      }
    });
  });
}

// One DevTools connection with flat sessions.
class DevTools {
  constructor(url) {
    this.socket = new WebSocket(url);
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    this.socket.onmessage = (event) => {
      const message = JSON.parse(event.data);
      if (message.id && this.pending.has(message.id)) {
        const { resolve, reject } = this.pending.get(message.id);
        this.pending.delete(message.id);
        if (message.error) reject(new Error(JSON.stringify(message.error)));
        else resolve(message.result);
      } else if (message.method) {
        for (const listener of this.listeners) listener(message);
      }
    };
  }
  opened() {
    return new Promise((resolve, reject) => {
      this.socket.onopen = resolve;
      this.socket.onerror = () => reject(new Error('cannot connect to Chromium'));
    });
  }
  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    this.socket.send(JSON.stringify({ id, method, params, sessionId }));
    return new Promise((resolve, reject) => this.pending.set(id, { resolve, reject }));
  }
}

// A page of its own (a tab) at the phone's size, with touch.
class Page {
  static async open(devtools, { beforeLoad = null } = {}) {
    const { targetId } = await devtools.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await devtools.send('Target.attachToTarget', { targetId, flatten: true });
    const page = new Page(devtools, sessionId, targetId);
    await page.send('Page.enable');
    await page.send('Runtime.enable');
    await page.send('Emulation.setDeviceMetricsOverride', { width: 540, height: 960, deviceScaleFactor: 1, mobile: true });
    await page.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    if (beforeLoad) await page.send('Page.addScriptToEvaluateOnNewDocument', { source: beforeLoad });
    devtools.listeners.push((m) => {
      if (m.sessionId !== sessionId || m.method !== 'Runtime.consoleAPICalled') return;
      const text = m.params.args.map((a) => a.value ?? a.description ?? '').join(' ');
      page.console.push(text);
    });
    return page;
  }
  constructor(devtools, sessionId, targetId) {
    Object.assign(this, { devtools, sessionId, targetId, console: [] });
  }
  send(method, params) {
    return this.devtools.send(method, params, this.sessionId);
  }
  async evaluate(expression) {
    const r = await this.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.exception?.description ?? r.exceptionDetails.text}`);
    return r.result.value;
  }
  async waitFor(expression, timeoutMs, what) {
    const until = Date.now() + timeoutMs;
    for (;;) {
      const value = await this.evaluate(expression).catch(() => undefined);
      if (value) return value;
      if (Date.now() > until) throw new Error(`timed out after ${timeoutMs / 1000} s waiting for ${what}; console: ${this.console.slice(-8).join(' | ')}`);
      await sleep(50);
    }
  }
  async tap(x, y) {
    await this.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
    await this.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }
  // Waits for the menu page and touches its Play button.
  async pressPlay() {
    await this.waitFor(`document.body.dataset.state === 'menu'`, 60000, 'the menu page');
    const r = await this.evaluate(`(() => { const b = document.getElementById('play').getBoundingClientRect();
                                     return { x: b.x + b.width / 2, y: b.y + b.height / 2 }; })()`);
    await this.tap(r.x, r.y);
    await this.waitFor(`window.wordrunner.timing.firstFrame > 0`, 30000, 'the first frame after Play');
  }
  async screenshot(file) {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    fs.writeFileSync(file, Buffer.from(data, 'base64'));
  }
  close() {
    return this.devtools.send('Target.closeTarget', { targetId: this.targetId });
  }
}

function nativeReport(o) {
  const file = path.join(o.out, `native-report-${o.seed}.json`);
  execFileSync(o.native, ['--headless', '--autoplay', '--seed', o.seed, '--dt', DT, '--report', file], { stdio: 'inherit' });
  return JSON.parse(fs.readFileSync(file, 'utf8'));
}

// What the bot did in the level: the report's fields that must not depend on the front-end.
function gameplay(report) {
  return {
    outcome: report.outcome,
    letters: report.letters,
    lettersHeld: report.lettersHeld,
    coins: report.coins,
    template: report.template,
    shownLevel: report.shownLevel,
    levels: (report.levels || []).map((l) => ({ outcome: l.outcome, word: l.word, reward: l.reward,
                                                coinsCredited: l.coinsCredited, coinsAfter: l.coinsAfter })),
  };
}

function percentile(sorted, p) {
  return sorted[Math.min(sorted.length - 1, Math.round(p * (sorted.length - 1)))];
}

function downloadSizes(site) {
  const sizes = {};
  let gzipped = 0;
  for (const name of ['wordrunner.wasm', 'wordrunner.js', 'wordrunner.worker.js', 'wordrunner.data', 'index.html', 'page.js']) {
    const bytes = fs.readFileSync(path.join(site, name));
    const packed = zlib.gzipSync(bytes, { level: 9 }).length;
    sizes[name] = { bytes: bytes.length, gzipped: packed };
    gzipped += packed;
  }
  return { files: sizes, gzippedMB: gzipped / 1048576 };
}

async function playLevel(devtools, address, o, native, figures) {
  const page = await Page.open(devtools);
  await page.send('Page.navigate', { url: `${address}?autoplay&seed=${o.seed}&dt=${DT}` });
  await page.pressPlay();
  const timing = await page.evaluate('window.wordrunner.timing');
  figures.timing = {
    readyMs: Math.round(timing.ready),
    playPressedMs: Math.round(timing.play),
    firstFrameAfterPlayMs: Math.round(timing.firstFrame - timing.play),
    pageStartToFirstFrameMs: Math.round(timing.firstFrame),
  };
  figure(timing.firstFrame <= 2000, `first frame ${Math.round(timing.firstFrame)} ms after the page started (goal 2000 ms)`);

  // Five seconds of the bot's level, from the frames the page counted.
  // The page counts one animation frame per game frame: 600 frames at the fixed frame time are 10 s
  // of game time, past the start-up and its ad, with the runner on the track.
  await page.waitFor(`window.wordrunner.frames.length >= 600`, 180000, 'ten seconds of game time');
  const busy0 = processTimes();
  const frames0 = await page.evaluate('window.wordrunner.frames.length');
  await sleep(5000);
  const busy1 = processTimes();
  if (o.preload) {
    const off = threadsOffOurCores();
    check(off.length === 0, `Chromium's threads keep to the test's cores${off.length ? `: ${off.slice(0, 5).join(', ')}` : ''}`);
  }
  const frames = await page.evaluate(`(() => { const end = performance.now();
      return window.wordrunner.frames.filter((t) => t > end - 5000 && t <= end); })()`);
  const counted = (await page.evaluate('window.wordrunner.frames.length')) - frames0;
  const gaps = frames.slice(1).map((t, i) => t - frames[i]).sort((a, b) => a - b);
  figures.frames = {
    count: frames.length,
    perSecond: +(frames.length / 5).toFixed(1),
    p50Ms: +percentile(gaps, 0.5).toFixed(2),
    p99Ms: +percentile(gaps, 0.99).toFixed(2),
    slowestMs: +gaps[gaps.length - 1].toFixed(2),
    cpuMsPerFrame: Object.fromEntries(Object.keys(busy1).map((k) => [k, +((busy1[k] - (busy0[k] || 0)) / Math.max(counted, 1)).toFixed(2)])),
    machineLoad: os.loadavg()[0],
    cores: allowedCores('/proc/self/status').size,
  };
  figure(frames.length / 5 >= 55, `${figures.frames.perSecond} frames a second over 5 s of the bot's level (goal 55)`);
  figure(figures.frames.p99Ms <= 25, `p99 frame ${figures.frames.p99Ms} ms (goal 25 ms); CPU per frame by Chromium process: ${JSON.stringify(figures.frames.cpuMsPerFrame)}; load average ${figures.frames.machineLoad}, ${figures.frames.cores} cores`);
  const shot = path.join(o.out, 'browser-level.png');
  await page.screenshot(shot);
  let shotCheck = '';
  try {
    shotCheck = execFileSync(o.pngCheck, [shot], { encoding: 'utf8', stdio: ['ignore', 'pipe', 'pipe'] });
    check(true, `the screenshot shows the game: ${shotCheck.trim()}`);
  } catch (e) {
    check(false, `the screenshot shows the game: ${(e.stdout || '') + (e.stderr || '')}`.trim());
  }

  // At a fixed frame time a slow machine plays the level slowly (some 2,200 frames): 300 s allow
  // about 8 frames a second.
  const report = await page.waitFor('window.wordrunner.report', 300000, "the bot's report");
  const web = gameplay(report);
  const expected = gameplay(native);
  check(JSON.stringify(web) === JSON.stringify(expected),
        `the page's gameplay matches the native run for seed ${o.seed}: ${JSON.stringify(web)}` +
        (JSON.stringify(web) === JSON.stringify(expected) ? '' : ` (native: ${JSON.stringify(expected)})`));
  check(report.outcome === 'spelling' || (report.levels || []).length > 0, `the bot finished the level (${report.outcome})`);
  await page.screenshot(path.join(o.out, 'browser-level-end.png'));

  // Reload on the plain page: the coins earned are still there. The last save is given the few
  // milliseconds it takes (a tab closed within them may lose the last change).
  const coins = report.prefs.Coins;
  await page.waitFor('!window.wordrunner.saving()', 10000, 'the last save');
  check((await page.evaluate('window.wordrunner.notices')).length === 0, 'the page told of no trouble with the saved progress');
  await page.send('Page.navigate', { url: address });
  await page.pressPlay();
  const saved = await page.evaluate('window.wordrunner.savedProgress()');
  check(saved.Coins === coins && coins > 0, `after a reload the saved coins are ${saved.Coins} (the bot's run ended with ${coins})`);
  await page.close();
}

async function withoutWebGl2(devtools, address) {
  const page = await Page.open(devtools, {
    beforeLoad: `(() => { const get = HTMLCanvasElement.prototype.getContext;
                  HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
                    return kind === 'webgl2' ? null : get.call(this, kind, ...rest); }; })();`,
  });
  await page.send('Page.navigate', { url: address });
  const text = await page.waitFor(`document.body.dataset.state === 'problem' && document.getElementById('problem-text').textContent`, 30000, 'the page without WebGL2');
  check(/WebGL2/.test(text) && (await page.evaluate(`!document.getElementById('problem').hidden`)),
        `without WebGL2 the page says so: "${text}"`);
  await page.close();
}

// Where a UI object's centre is on the 1080 x 1920 reference canvas (origin top-left, y down, as
// the scene files give rectangles), from the rectangles along its path in a scene file.
function referencePoint(sceneFile, names) {
  const scene = JSON.parse(fs.readFileSync(sceneFile, 'utf8'));
  let objects = scene.objects;
  let area = { x: 0, y: 0, w: 1080, h: 1920 };
  for (const name of names) {
    const object = objects.find((o) => o.name === name);
    if (!object) throw new Error(`${sceneFile}: no object ${names.join('/')}`);
    const r = (object.components || []).find((c) => c.type === 'UIRect');
    if (r) {
      const x0 = area.x + r.anchorMin[0] * area.w, x1 = area.x + r.anchorMax[0] * area.w;
      const y0 = area.y + r.anchorMin[1] * area.h, y1 = area.y + r.anchorMax[1] * area.h;
      const w = x1 - x0 + r.size[0], h = y1 - y0 + r.size[1];
      const px = x0 + (x1 - x0) * r.pivot[0] + r.position[0], py = y0 + (y1 - y0) * r.pivot[1] + r.position[1];
      area = { x: px - r.pivot[0] * w, y: py - r.pivot[1] * h, w, h };
    }
    objects = object.children || [];
  }
  return { x: area.x + area.w / 2, y: area.y + area.h / 2 };
}

// Touches the canvas where a point of the reference canvas is drawn (scaled to fit, centred).
async function tapReference(page, point) {
  const box = await page.evaluate(`(() => { const b = document.getElementById('canvas').getBoundingClientRect();
                                     return { x: b.x, y: b.y, w: b.width, h: b.height }; })()`);
  const scale = Math.min(box.w / 1080, box.h / 1920);
  await page.tap(box.x + box.w / 2 + (point.x - 540) * scale, box.y + box.h / 2 + (point.y - 960) * scale);
}

async function storageRefused(devtools, address, assets) {
  const page = await Page.open(devtools, {
    beforeLoad: `Object.defineProperty(window, 'indexedDB', { get() { return undefined; }, configurable: true });`,
  });
  await page.send('Page.navigate', { url: address });
  await page.pressPlay();
  // Nothing is saved, so this is a first launch: a finger on the canvas accepts the consent panel.
  const accept = referencePoint(path.join(assets, 'Scenes', 'Splash.json'),
                                ['Splash Canvas', 'Consent Panel', 'Card', 'Accept']);
  await page.waitFor(`window.wordrunner.frames.length > 30`, 30000, 'the consent panel');
  await tapReference(page, accept);
  const consent = await page.waitFor(`window.wordrunner.savedProgress().UserConsent`, 20000, 'consent given by a touch');
  check(consent === 1, 'a touch on the canvas presses the consent panel\'s Accept');
  await page.waitFor(`window.wordrunner.notices.length > 0`, 20000, 'the notice that progress will not be kept');
  const before = await page.evaluate('window.wordrunner.frames.length');
  await sleep(3000);
  const state = await page.evaluate(`({ frames: window.wordrunner.frames.length, notices: window.wordrunner.notices,
                                        state: document.body.dataset.state })`);
  check(state.state === 'running' && state.frames > before + 60, `with storage refused the game runs (${state.frames - before} frames in 3 s)`);
  check(state.notices.length === 1 && /will not be kept/.test(state.notices[0]),
        `with storage refused the game says once that progress will not be kept: ${JSON.stringify(state.notices)}`);
  await page.close();
}

// Chromium's helper processes can outlive the browser's own by a moment and still write into the
// profile: removal is tried again for a few seconds, and a profile left behind is only reported.
function removeProfile(profile) {
  for (let attempt = 0; ; ++attempt) {
    try {
      fs.rmSync(profile, { recursive: true, force: true, maxRetries: 5, retryDelay: 200 });
      return;
    } catch (e) {
      if (attempt >= 10) {
        console.log(`note: Chromium's profile ${profile} could not be removed (${e.code}); it is a temporary folder`);
        return;
      }
      execFileSync('sleep', ['0.5']);
    }
  }
}

async function main() {
  const o = options();
  fs.mkdirSync(o.out, { recursive: true });
  const figures = { download: downloadSizes(o.site) };
  check(figures.download.gzippedMB <= 8, `download ${figures.download.gzippedMB.toFixed(2)} MB gzipped (goal 8 MB)`);
  const native = nativeReport(o);

  const server = await startProcess('python3', [path.join(o.site, 'serve.py'), '--port', '0'], /http:\/\/127\.0\.0\.1:(\d+)\//, 'stdout');
  const address = `http://127.0.0.1:${server.match[1]}/index.html`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'wordrunner-chromium-'));
  const flags = ['--headless=new', '--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
                 '--no-first-run', '--no-default-browser-check', '--disable-background-networking',
                 '--disable-component-update', '--disable-sync', '--disable-quic', '--disable-default-apps',
                 '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
                 '--window-size=540,960', `--user-data-dir=${profile}`, '--remote-debugging-port=0'];
  if (process.getuid?.() === 0) flags.push('--no-sandbox'); // Chromium refuses to start as root otherwise
  const chromiumEnv = o.preload ? { ...process.env, LD_PRELOAD: path.resolve(o.preload) } : process.env;
  const chromium = await startProcess(o.chromium, [...flags, 'about:blank'], /DevTools listening on (ws:\S+)/, 'stderr', chromiumEnv);
  const devtools = new DevTools(chromium.match[1]);
  try {
    await devtools.opened();
    await playLevel(devtools, address, o, native, figures);
    await withoutWebGl2(devtools, address);
    await storageRefused(devtools, address, o.assets);
  } catch (e) {
    check(false, e.message);
  } finally {
    // Chromium's processes write into the profile until they are gone: wait before removing it.
    const exited = chromium.child.exitCode !== null ? Promise.resolve() : new Promise((resolve) => chromium.child.once('exit', resolve));
    chromium.child.kill();
    server.child.kill();
    await Promise.race([exited, new Promise((resolve) => setTimeout(resolve, 5000))]);
    removeProfile(profile);
  }
  fs.writeFileSync(path.join(o.out, 'browser-figures.json'), JSON.stringify(figures, null, 2) + '\n');
  console.log('figures: ' + JSON.stringify(figures));
  console.log(failures.length ? `${failures.length} check(s) failed` : 'every check passed');
  process.exit(failures.length ? 1 : 0);
}

main().catch((e) => {
  console.error(e.stack || String(e));
  process.exit(1);
});
