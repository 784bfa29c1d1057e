// Drives a viewer page in Debian's chromium, headless, through playwright-core
// (no browser of its own): the browser test's observations and the
// benchmark's figures, printed as one JSON document. It only observes; the
// test and the benchmark judge.
//
//   node drive.cjs check PAGE.html SCREENSHOT.png
//   node drive.cjs bench PAGE.html SECONDS
//
// playwright-core is found through NODE_PATH (the build tree's
// viewer/node_modules) or a node_modules beside this file.
"use strict";
const { chromium } = require("playwright-core");
const fs = require("fs");
const path = require("path");

// CPU time (ms, user and system) of every process this one started: the
// browser's, its renderer's and its rasterizer's. On a shared machine the
// frame rate depends on the load; the CPU time per frame does not.
function cpuOfChildren() {
  const parent = new Map();
  const ticks = new Map();
  for (const pid of fs.readdirSync("/proc").filter((p) => /^[0-9]+$/.test(p))) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      parent.set(Number(pid), Number(fields[1]));
      ticks.set(Number(pid), Number(fields[11]) + Number(fields[12]));
    } catch (e) {
      // a process that ended meanwhile
    }
  }
  let total = 0;
  for (const [pid, t] of ticks) {
    for (let p = parent.get(pid); p; p = parent.get(p)) {
      if (p === process.pid) {
        total += t;
        break;
      }
    }
  }
  return (total * 1000) / 100; // USER_HZ is 100 on Linux
}

const CHROMIUM = process.env.RAF2SIF_CHROMIUM || "/usr/bin/chromium";
// Headless as root on a machine without a network or a GPU: software
// WebGL, nothing fetched in the background.
const FLAGS = [
  "--headless",
  "--no-sandbox",
  "--disable-gpu",
  "--enable-unsafe-swiftshader",
  "--use-angle=swiftshader",
  "--disable-quic",
  "--no-first-run",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
];

async function open(file) {
  const browser = await chromium.launch({ executablePath: CHROMIUM, headless: true, args: FLAGS });
  const page = await browser.newPage({ viewport: { width: 1000, height: 700 } });
  const errors = [];
  page.on("console", (m) => {
    if (m.type() === "error") errors.push(m.text());
  });
  page.on("pageerror", (e) => errors.push(String(e)));
  // The page is whole: anything it asks for beyond itself is a fault.
  const requests = [];
  page.on("request", (r) => {
    if (!/^(file|data|blob):/.test(r.url())) requests.push(r.url());
  });
  const started = Date.now();
  await page.goto("file://" + path.resolve(file), { timeout: 120000 });
  await page.waitForFunction(() => window.raf2sifViewer !== undefined, null, { timeout: 120000, polling: 50 });
  const wall = (Date.now() - started) / 1000;
  return { browser, page, errors, requests, wall };
}

async function check(file, screenshot) {
  const { browser, page, errors, requests } = await open(file);
  // Everything through the page's own controls, as a user moves them; what
  // is drawn is read back from the scene.
  const read = (what) =>
    page.evaluate((what) => {
      const g = window.raf2sifViewer.scene.getObjectByName("members").geometry;
      return Array.from(g.attributes[what].array);
    }, what);
  const out = await page.evaluate(() => {
    const v = window.raf2sifViewer;
    const lines = v.scene.children.filter((o) => o.isLineSegments).map((o) => ({
      name: o.name,
      segments: o.geometry.attributes.position.count / 2,
    }));
    return { meta: v.meta, lines };
  });
  const count = out.meta.steps.length;
  out.steps = [];
  for (let k = 0; k < count; k++) {
    await page.locator("#step").fill(String(k));
    out.steps.push(await read("position"));
  }
  // Colour by every component at every point and largest along the
  // member, at every step.
  out.coloured = {};
  for (const c of out.meta.components) {
    await page.selectOption("#component", { label: c });
    for (const at of ["max", ...out.meta.points]) {
      await page.selectOption("#point", at === "max" ? "max" : String(out.meta.points.indexOf(at)));
      out.coloured[`${c} ${at}`] = [];
      for (let k = 0; k < count; k++) {
        await page.locator("#step").fill(String(k));
        out.coloured[`${c} ${at}`].push(await read("color"));
      }
    }
  }
  await page.selectOption("#component", { label: "none" });
  out.uncoloured = await read("color");
  // Click the middle of the middle segment as drawn: the panel names its element.
  const segment = await page.evaluate(() => {
    const v = window.raf2sifViewer;
    v.colourBy("My", "max");
    v.setStep(v.meta.steps.length - 1);
    v.view("iso");
    const p = v.scene.getObjectByName("members").geometry.attributes.position.array;
    const s = Math.floor(p.length / 12);
    const m = [0, 1, 2].map((i) => (p[6 * s + i] + p[6 * s + 3 + i]) / 2);
    return { index: s, at: v.screenOf(m[0], m[1], m[2]) };
  });
  await page.waitForTimeout(300);
  await page.mouse.click(segment.at[0], segment.at[1]);
  out.clicked = { segment: segment.index, info: await page.textContent("#info") };
  await page.screenshot({ path: screenshot });
  out.errors = errors;
  out.requests = requests;
  await browser.close();
  return out;
}

async function bench(file, seconds) {
  const { browser, page, errors, wall } = await open(file);
  const loaded = await page.evaluate(() => window.raf2sifViewer.loaded);
  await page.evaluate(() => window.raf2sifViewer.play(true));
  await page.waitForTimeout(1000);
  const before = await page.evaluate(() => [window.raf2sifViewer.frames, performance.now()]);
  const cpuBefore = cpuOfChildren();
  await page.waitForTimeout(seconds * 1000);
  const cpuAfter = cpuOfChildren();
  const after = await page.evaluate(() => [window.raf2sifViewer.frames, performance.now()]);
  const renderer = await page.evaluate(() => {
    const gl = document.createElement("canvas").getContext("webgl2");
    const info = gl && gl.getExtension("WEBGL_debug_renderer_info");
    return info ? gl.getParameter(info.UNMASKED_RENDERER_WEBGL) : "unknown";
  });
  await browser.close();
  return {
    load_seconds: loaded / 1000,
    wall_seconds: wall,
    fps: ((after[0] - before[0]) * 1000) / (after[1] - before[1]),
    cpu_ms_per_frame: (cpuAfter - cpuBefore) / (after[0] - before[0]),
    renderer,
    errors,
  };
}

(async () => {
  const [mode, file, arg] = process.argv.slice(2);
  const result = mode === "check" ? await check(file, arg) : await bench(file, Number(arg || 5));
  process.stdout.write(JSON.stringify(result));
})().catch((e) => {
  process.stderr.write(String(e && e.stack ? e.stack : e) + "\n");
  process.exit(1);
});
