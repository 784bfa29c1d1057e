// The results viewer: the frame of one analysis, its deformation and its
// member forces over the stored steps. Everything it shows comes from the
// typed arrays the page carries (raf2sif/page.py writes them).
"use strict";
(function () {
  const meta = JSON.parse(document.getElementById("raf2sif-meta").textContent);

  function decoded(name) {
    const text = document.getElementById("raf2sif-" + name).textContent;
    let bytes;
    if (typeof Uint8Array.fromBase64 === "function") {
      bytes = Uint8Array.fromBase64(text);
    } else {
      const binary = atob(text);
      bytes = new Uint8Array(binary.length);
      for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
    }
    const kind = meta.arrays[name].dtype === "f4" ? Float32Array : Int32Array;
    return new kind(bytes.buffer, bytes.byteOffset, bytes.byteLength / 4);
  }

  const coords = decoded("coordinates");
  const nodeNumbers = decoded("node_numbers");
  const elementNumbers = decoded("element_numbers");
  const types = decoded("types");
  const materials = decoded("materials");
  const sections = decoded("sections");
  const offsets = decoded("element_offsets");
  const elementNodes = decoded("element_nodes");
  const disp = decoded("displacements"); // (steps, nodes, 6)
  const forces = decoded("forces"); // (steps, elements, 3 points, 6 components)
  const N = nodeNumbers.length;
  const NEL = elementNumbers.length;
  const S = meta.steps.length;

  // Segments: one per two-node element (a member), the closed outline of an
  // element with more nodes; a one-node element is its node alone.
  let count = 0;
  for (let e = 0; e < NEL; e++) {
    const k = offsets[e + 1] - offsets[e];
    count += k === 2 ? 1 : k > 2 ? k : 0;
  }
  const segNodes = new Int32Array(2 * count);
  const segElement = new Int32Array(count);
  {
    let s = 0;
    for (let e = 0; e < NEL; e++) {
      const first = offsets[e];
      const k = offsets[e + 1] - first;
      const n = k === 2 ? 1 : k > 2 ? k : 0;
      for (let j = 0; j < n; j++, s++) {
        segNodes[2 * s] = elementNodes[first + j];
        segNodes[2 * s + 1] = elementNodes[first + ((j + 1) % k)];
        segElement[s] = e;
      }
    }
  }

  // The model's box: the camera's distance and the pick tolerance.
  const low = [Infinity, Infinity, Infinity];
  const high = [-Infinity, -Infinity, -Infinity];
  for (let n = 0; n < N; n++) {
    for (let i = 0; i < 3; i++) {
      low[i] = Math.min(low[i], coords[3 * n + i]);
      high[i] = Math.max(high[i], coords[3 * n + i]);
    }
  }
  if (N === 0) low.fill(0), high.fill(1);
  const centre = new THREE.Vector3((low[0] + high[0]) / 2, (low[1] + high[1]) / 2, (low[2] + high[2]) / 2);
  const radius = Math.max(Math.hypot(high[0] - low[0], high[1] - low[1], high[2] - low[2]) / 2, 1e-6);

  // A large model is drawn lean, so that it animates smoothly with software
  // WebGL too: no antialiasing, no dots on the nodes, and the undeformed
  // shape only when asked for (each costs as much as the members).
  const large = count > 5000;

  // Colours as given, not converted: the legend's CSS ramp shows the same.
  THREE.ColorManagement.enabled = false;
  const holder = document.getElementById("view");
  let renderer;
  try {
    renderer = new THREE.WebGLRenderer({ antialias: !large });
  } catch (err) {
    document.getElementById("nogl").style.display = "block";
    return;
  }
  renderer.outputColorSpace = THREE.LinearSRGBColorSpace;
  renderer.setPixelRatio(window.devicePixelRatio || 1);
  renderer.setClearColor(0xffffff);
  holder.appendChild(renderer.domElement);

  const scene = new THREE.Scene();
  const camera = new THREE.PerspectiveCamera(35, 1, radius / 1000, radius * 100);
  camera.up.set(0, 0, 1);
  const controls = new THREE.OrbitControls(camera, renderer.domElement);
  controls.target.copy(centre);
  // A frame is drawn only when something changed: a still view costs nothing.
  let dirty = true;
  controls.addEventListener("change", () => (dirty = true));

  function segmentGeometry(positions, colours) {
    const g = new THREE.BufferGeometry();
    g.setAttribute("position", new THREE.BufferAttribute(positions, 3));
    if (colours) g.setAttribute("color", new THREE.BufferAttribute(colours, 3));
    return g;
  }
  const undeformedPositions = new Float32Array(6 * count);
  for (let v = 0; v < 2 * count; v++) undeformedPositions.set(coords.subarray(3 * segNodes[v], 3 * segNodes[v] + 3), 3 * v);
  const undeformed = new THREE.LineSegments(segmentGeometry(undeformedPositions), new THREE.LineBasicMaterial({ color: 0xb4b4b4 }));
  undeformed.name = "undeformed";
  undeformed.visible = !large;
  scene.add(undeformed);

  const positions = new Float32Array(6 * count);
  const colours = new Float32Array(6 * count);
  const members = new THREE.LineSegments(segmentGeometry(positions, colours), new THREE.LineBasicMaterial({ vertexColors: true }));
  members.name = "members";
  members.frustumCulled = false;
  scene.add(members);
  const nodePositions = new Float32Array(3 * N);
  const nodes = new THREE.Points(segmentGeometry(nodePositions), new THREE.PointsMaterial({ color: 0x333333, size: 2, sizeAttenuation: false }));
  nodes.name = "nodes";
  nodes.visible = !large;
  nodes.frustumCulled = false;
  scene.add(nodes);

  // State: the stored step shown (fractional while playing), the scale,
  // the colouring.
  const state = { step: 0, scale: meta.scale, component: -1, point: "max", low: 0, high: 0, playing: false };

  // The deformed shape of step t, linear between stored steps when t is
  // not whole (the animation).
  function deform(t) {
    const a = Math.max(0, Math.min(S - 1, Math.floor(t)));
    const b = Math.min(S - 1, a + 1);
    const w = S ? t - a : 0;
    const scale = state.scale;
    for (let n = 0; n < N; n++) {
      for (let i = 0; i < 3; i++) {
        let u = 0;
        if (S) u = (1 - w) * disp[(a * N + n) * 6 + i] + (w ? w * disp[(b * N + n) * 6 + i] : 0);
        nodePositions[3 * n + i] = coords[3 * n + i] + scale * u;
      }
    }
    for (let v = 0; v < 2 * count; v++) {
      const n = segNodes[v];
      positions[3 * v] = nodePositions[3 * n];
      positions[3 * v + 1] = nodePositions[3 * n + 1];
      positions[3 * v + 2] = nodePositions[3 * n + 2];
    }
    members.geometry.attributes.position.needsUpdate = true;
    nodes.geometry.attributes.position.needsUpdate = true;
    // Nothing is culled; the bounds are needed by picking alone.
    members.geometry.boundingSphere = null;
    nodes.geometry.boundingSphere = null;
    dirty = true;
  }

  // The value an element is coloured by at stored step s: the component at
  // the point chosen, or the one of largest magnitude of the three points.
  function value(s, e) {
    const base = (s * NEL + e) * 18 + state.component;
    if (state.point !== "max") return forces[base + 6 * Number(state.point)];
    let best = NaN;
    for (let p = 0; p < 3; p++) {
      const f = forces[base + 6 * p];
      if (!(Math.abs(f) <= Math.abs(best))) best = f;
    }
    return best;
  }

  // Blue, cyan, green, yellow, red: the legend's ramp.
  const RAMP = [[0, 0, 1], [0, 1, 1], [0, 1, 0], [1, 1, 0], [1, 0, 0]];
  function ramp(x, out, at) {
    const t = Math.max(0, Math.min(1, x)) * (RAMP.length - 1);
    const i = Math.min(RAMP.length - 2, Math.floor(t));
    const w = t - i;
    for (let c = 0; c < 3; c++) out[at + c] = RAMP[i][c] * (1 - w) + RAMP[i + 1][c] * w;
  }

  // The colour range is that of every stored step, so that a colour means
  // the same force at every step of the animation.
  function range() {
    let lo = Infinity;
    let hi = -Infinity;
    for (let s = 0; s < S; s++) {
      for (let e = 0; e < NEL; e++) {
        const f = value(s, e);
        if (f < lo) lo = f;
        if (f > hi) hi = f;
      }
    }
    state.low = lo;
    state.high = hi;
  }

  const PLAIN = [0.1, 0.25, 0.65];
  const NONE = [0.6, 0.6, 0.6];
  function paint() {
    const s = Math.max(0, Math.min(S - 1, Math.round(state.step)));
    const span = state.high - state.low;
    const one = new Float32Array(3);
    for (let q = 0; q < count; q++) {
      const e = segElement[q];
      if (state.component < 0 || !S) {
        one.set(PLAIN);
      } else {
        const f = value(s, e);
        if (Number.isNaN(f)) one.set(NONE);
        else ramp(span > 0 ? (f - state.low) / span : 0.5, one, 0);
      }
      colours.set(one, 6 * q);
      colours.set(one, 6 * q + 3);
    }
    members.geometry.attributes.color.needsUpdate = true;
    dirty = true;
  }

  // The controls.
  const $ = (id) => document.getElementById(id);
  $("title").textContent = meta.file;
  $("step").max = String(Math.max(0, S - 1));
  $("undeformed").checked = undeformed.visible;
  for (let c = 0; c < meta.components.length; c++) $("component").add(new Option(meta.components[c], String(c)));
  for (let p = 0; p < meta.points.length; p++) $("point").add(new Option(meta.points[p], String(p)));

  function format(x) {
    return Number.isFinite(x) ? Number(x.toPrecision(4)).toString() : "-";
  }
  // While playing, the step shown (and the colours) are the nearest stored step's.
  function labels() {
    const s = Math.max(0, Math.min(S - 1, Math.round(state.step)));
    $("stepText").textContent = S ? `${meta.steps[s]} (${s + 1} of ${S})` : "no stored step";
    $("scaleText").textContent = "x " + format(state.scale);
    const shown = state.component >= 0 && S > 0;
    $("legend").style.display = shown ? "block" : "none";
    if (shown) {
      const at = state.point === "max" ? "largest along the member" : meta.points[Number(state.point)];
      $("legendTitle").textContent = `${meta.components[state.component]}, ${at}, all steps`;
      $("legendMin").textContent = format(state.low);
      $("legendMax").textContent = format(state.high);
    }
  }

  let picked = null;
  function setStep(t) {
    const whole = Math.round(t) === t;
    const before = Math.round(state.step);
    state.step = Math.max(0, Math.min(Math.max(S - 1, 0), t));
    deform(state.step);
    if (Math.round(state.step) !== before || whole) paint();
    if (whole) $("step").value = String(state.step);
    labels();
    if (picked) describe(picked);
  }
  function setScale(x) {
    state.scale = x;
    $("scale").value = String(Math.log10(x / meta.scale));
    deform(state.step);
    labels();
  }
  function colourBy(component, point) {
    state.component = component === "" || component == null ? -1 : meta.components.indexOf(component);
    state.point = point == null || point === "max" ? "max" : String(meta.points.indexOf(point));
    $("component").value = state.component < 0 ? "" : String(state.component);
    $("point").value = state.point;
    if (state.component >= 0) range();
    paint();
    labels();
  }

  $("step").addEventListener("input", (ev) => setStep(Number(ev.target.value)));
  $("scale").addEventListener("input", (ev) => setScale(meta.scale * Math.pow(10, Number(ev.target.value))));
  $("undeformed").addEventListener("change", (ev) => {
    undeformed.visible = ev.target.checked;
    dirty = true;
  });
  $("component").addEventListener("change", () => {
    const c = $("component").value;
    colourBy(c === "" ? "" : meta.components[Number(c)], pointName());
  });
  $("point").addEventListener("change", () => colourBy(meta.components[state.component] || "", pointName()));
  function pointName() {
    const v = $("point").value;
    return v === "max" ? "max" : meta.points[Number(v)];
  }
  $("play").addEventListener("click", () => play(!state.playing));
  for (const b of document.querySelectorAll("[data-view]")) b.addEventListener("click", () => view(b.dataset.view));

  // Views along the global axes, z up; xy looks down from +z.
  const VIEWS = { iso: [1, -1, 0.8], xy: [0, -1e-4, 1], xz: [0, -1, 0], yz: [1, 0, 0] };
  function view(name) {
    const d = new THREE.Vector3(...VIEWS[name]).normalize();
    const distance = radius / Math.sin(THREE.MathUtils.degToRad(camera.fov / 2)) * 1.15;
    controls.target.copy(centre);
    camera.position.copy(centre).addScaledVector(d, distance);
    camera.lookAt(centre);
    controls.update();
    dirty = true;
  }

  // Play runs over the stored steps at two a second, drawing the shapes
  // between them, and starts over after the last.
  let last = 0;
  function play(on) {
    state.playing = on && S > 1;
    $("play").textContent = state.playing ? "pause" : "play";
    last = performance.now();
  }

  // Picking: a click on a node or a member shows its number and its
  // results at the step shown.
  const raycaster = new THREE.Raycaster();
  raycaster.params.Points.threshold = radius * 0.01;
  raycaster.params.Line.threshold = radius * 0.008;
  function describe(what) {
    const s = Math.max(0, Math.min(S - 1, Math.round(state.step)));
    const stepText = S ? `step ${meta.steps[s]}` : "no stored step";
    const lines = [];
    if (what.node !== undefined) {
      const n = what.node;
      lines.push(`node ${nodeNumbers[n]}   at ${[0, 1, 2].map((i) => format(coords[3 * n + i])).join(" ")}`);
      lines.push(stepText);
      if (S) lines.push(meta.dofs.map((d, i) => `${d} ${format(disp[(s * N + n) * 6 + i])}`).join("  "));
    } else {
      const e = what.element;
      const ends = Array.from(elementNodes.subarray(offsets[e], offsets[e + 1]), (n) => nodeNumbers[n]);
      lines.push(`element ${elementNumbers[e]}   type ${types[e]}  material ${materials[e]}  section ${sections[e]}`);
      lines.push(`nodes ${ends.join(" ")}   ${stepText}`);
      if (S) {
        const base = (s * NEL + e) * 18;
        if (Number.isNaN(forces[base])) lines.push("no forces for this element");
        else {
          lines.push("        " + meta.components.map((c) => c.padStart(10)).join(""));
          for (let p = 0; p < 3; p++) {
            const row = meta.components.map((c, k) => format(forces[base + 6 * p + k]).padStart(10)).join("");
            lines.push(meta.points[p].padEnd(8) + row);
          }
        }
      }
    }
    $("info").textContent = lines.join("\n");
    $("info").style.display = "block";
    return lines.join("\n");
  }
  function pick(x, y) {
    const r = renderer.domElement.getBoundingClientRect();
    const ndc = new THREE.Vector2(((x - r.left) / r.width) * 2 - 1, -((y - r.top) / r.height) * 2 + 1);
    raycaster.setFromCamera(ndc, camera);
    members.geometry.computeBoundingSphere();
    nodes.geometry.computeBoundingSphere();
    const onNode = raycaster.intersectObject(nodes)[0];
    const onMember = raycaster.intersectObject(members)[0];
    if (onNode && (!onMember || onNode.distanceToRay <= onMember.distanceToRay * 1.5)) picked = { node: onNode.index };
    else if (onMember) picked = { element: segElement[onMember.index / 2] };
    else picked = null;
    if (picked) describe(picked);
    else $("info").style.display = "none";
    return picked;
  }
  let down = null;
  renderer.domElement.addEventListener("pointerdown", (ev) => (down = [ev.clientX, ev.clientY]));
  renderer.domElement.addEventListener("pointerup", (ev) => {
    // A drag orbits; only a click picks.
    if (down && Math.hypot(ev.clientX - down[0], ev.clientY - down[1]) < 4) pick(ev.clientX, ev.clientY);
    down = null;
  });

  function resize() {
    const w = holder.clientWidth || window.innerWidth;
    const h = holder.clientHeight || window.innerHeight;
    renderer.setSize(w, h);
    camera.aspect = w / h;
    camera.updateProjectionMatrix();
    dirty = true;
  }
  window.addEventListener("resize", resize);

  let frames = 0;
  function frame(now) {
    if (state.playing) {
      let t = state.step + ((now - last) / 1000) * 2;
      if (t > S - 1) t = 0;
      setStep(t);
    }
    last = now;
    controls.update();
    if (dirty) {
      renderer.render(scene, camera);
      frames++;
      dirty = false;
    }
    requestAnimationFrame(frame);
  }

  resize();
  view("iso");
  setScale(meta.scale);
  colourBy("", "max");
  setStep(S ? S - 1 : 0);

  // The page's state for tests and benchmarks: the scene as drawn and the
  // controls' actions.
  window.raf2sifViewer = {
    scene,
    camera,
    meta,
    loaded: performance.now(),
    // Frames drawn so far: while playing, one per animation frame.
    get frames() {
      return frames;
    },
    get step() {
      return state.step;
    },
    get scale() {
      return state.scale;
    },
    setStep,
    setScale,
    colourBy,
    play,
    view,
    pick,
    // The screen point (CSS pixels) of a model point as drawn.
    screenOf(x, y, z) {
      const p = new THREE.Vector3(x, y, z).project(camera);
      const r = renderer.domElement.getBoundingClientRect();
      return [r.left + ((p.x + 1) / 2) * r.width, r.top + ((1 - p.y) / 2) * r.height];
    },
  };
  requestAnimationFrame(frame);
})();
