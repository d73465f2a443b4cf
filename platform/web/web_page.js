// The page's half of the web host (web_host.cpp): windows as HTML elements at their
// templates' pixel geometry, the client surface in a canvas, the user's input as events
// for the program's modal loops, files through the browser's picker and downloads.
var BRX = (function () {
  const EV = { PRESS: 1, DOUBLE_CLICK: 2, EDIT: 3, SELECT: 4, SPIN: 5, FOCUS_IN: 6, FOCUS_OUT: 7, MENU: 8,
               MOUSE: 9, KEY: 10, RESIZE: 11, CLOSE: 12, ANSWER: 13 };
  const MOUSE = { MOVE: 0, DOWN: 1, UP: 2, DOUBLE: 3 };
  const STYLE = { READ_ONLY: 1, NOTIFY: 2, PASSWORD: 4, TAB_STOP: 8, GROUP: 16, HORIZONTAL: 32,
                  ARROW_KEYS: 64, NUMBER: 128, VSCROLL: 256, DISABLED: 512, HIDDEN: 1024 };
  const VK = { BACK: 8, TAB: 9, RETURN: 13, SHIFT: 16, CONTROL: 17, ESCAPE: 27, SPACE: 32, PRIOR: 33, NEXT: 34,
               END: 35, HOME: 36, LEFT: 37, UP: 38, RIGHT: 39, DOWN: 40, DELETE: 46, NUMPAD0: 0x60, ADD: 0x6B,
               SUBTRACT: 0x6D, F1: 0x70, OEM_PLUS: 0xBB, OEM_COMMA: 0xBC, OEM_MINUS: 0xBD, OEM_PERIOD: 0xBE,
               OEM_2: 0xBF };
  const DOUBLE_TAP_MS = 400, DOUBLE_TAP_PX = 12, DOUBLE_CLICK_MS = 400, DOUBLE_CLICK_PX = 4, SCROLL_STEP_PX = 24, PINCH_STEP = 1.25;

  const B = {
    events: [],
    windows: new Map(),   // handle -> {el, client, canvas, layout, controls: Map(id -> element)}
    order: [],            // handles, innermost last
    waiting: null,
    keyConsumed: 0,
    scale: 1,             // CSS pixels per client pixel: whole device pixels per client pixel
    fontPx: 13,
    programFolder: '/brx/',
    ended: false,
  };

  // ---- the loop's side ----

  function isUserEvent(e) { return e.type !== EV.RESIZE && e.type !== EV.ANSWER; }

  B.post = function (e) {
    B.events.push(e);
    const w = B.waiting;
    if (w && (w.userInput || !isUserEvent(e))) B.wake();
  };

  B.wake = function () {
    const w = B.waiting;
    if (!w) return;
    B.waiting = null;
    if (w.raf) cancelAnimationFrame(w.raf);
    if (w.timer) clearTimeout(w.timer);
    w.wakeUp();
  };

  B.wait = function (ms, userInput, wakeUp) {
    B.waiting = { wakeUp, userInput };
    if (ms >= 0) {
      // Shorter than a frame: the next frame, which is also when the canvas is shown.
      if (ms < 17) B.waiting.raf = requestAnimationFrame(() => B.wake());
      else B.waiting.timer = setTimeout(() => B.wake(), ms);
    }
  };

  B.nextEvent = function (fields, text, capacity, userInput) {
    const i = userInput ? 0 : B.events.findIndex((e) => !isUserEvent(e));
    if (i < 0 || i >= B.events.length) return -1;
    const e = B.events.splice(i, 1)[0];
    const f = [e.type, e.handle, e.id || 0, e.a || 0, e.b || 0, e.c || 0, e.d || 0, e.flags || 0];
    for (let k = 0; k < 8; ++k) HEAP32[(fields >> 2) + k] = f[k];
    const s = e.text || '';
    return stringToUTF8(s, text, capacity);
  };

  // Sends an event and, when the program was waiting for the user, lets it run now, inside
  // this handler; true when it took the event there.
  function send(e) {
    const ready = B.waiting && B.waiting.userInput;
    B.post(e);
    return ready;
  }

  // ---- fonts and geometry ----

  // The largest monospace size whose widest stack text fits 8 pixels a character and whose
  // line fits 15 pixels, as the desktop picks its dialog font.
  function pickFont() {
    const widest = 'WWWWWWWWWgWW CM';
    const ctx = document.createElement('canvas').getContext('2d');
    for (let px = 16; px > 8; --px) {
      ctx.font = px + 'px "DejaVu Sans Mono", "Noto Mono", "Liberation Mono", monospace';
      const m = ctx.measureText(widest);
      const height = (m.fontBoundingBoxAscent || px * 0.8) + (m.fontBoundingBoxDescent || px * 0.25);
      if (m.width <= widest.length * 8 && height <= 15) return px;
    }
    return 8;
  }

  function fitScale() {
    const dpr = window.devicePixelRatio || 1;
    B.scale = Math.max(1, Math.round(dpr)) / dpr;
    const app = document.getElementById('brx-app');
    app.style.transform = B.scale === 1 ? '' : 'scale(' + B.scale + ')';
    app.style.width = Math.floor(window.innerWidth / B.scale) + 'px';
    app.style.height = Math.floor(window.innerHeight / B.scale) + 'px';
  }

  // Client pixels of an element from a pointer's page position.
  function clientPoint(el, ev) {
    const r = el.getBoundingClientRect();
    return [Math.floor((ev.clientX - r.left) / B.scale), Math.floor((ev.clientY - r.top) / B.scale)];
  }

  // Static texts: "&&" is an ampersand, a single one marks the mnemonic and is not shown.
  function staticText(t) { return t.replace(/&(.)/g, '$1'); }

  // ---- windows ----

  function innermost() { return B.order.length ? B.windows.get(B.order[B.order.length - 1]) : null; }

  function stack(el) {
    const shade = document.getElementById('brx-shade');
    const app = document.getElementById('brx-app');
    app.appendChild(shade);
    app.appendChild(el);
    shade.style.display = B.order.length > 1 || el.classList.contains('brx-box') ? 'block' : 'none';
  }

  function restack() {
    const shade = document.getElementById('brx-shade');
    const top = innermost();
    const app = document.getElementById('brx-app');
    if (top && B.order.length > 1) {
      app.appendChild(shade);
      app.appendChild(top.el);
      shade.style.display = 'block';
    } else {
      shade.style.display = 'none';
    }
  }

  function makeDraggable(win, bar) {
    bar.addEventListener('pointerdown', (ev) => {
      if (ev.target.closest('.brx-close')) return;
      const start = [ev.clientX, ev.clientY, win.offsetLeft, win.offsetTop];
      bar.setPointerCapture(ev.pointerId);
      const move = (m) => {
        win.style.left = start[2] + (m.clientX - start[0]) / B.scale + 'px';
        win.style.top = start[3] + (m.clientY - start[1]) / B.scale + 'px';
      };
      const up = () => { bar.removeEventListener('pointermove', move); bar.removeEventListener('pointerup', up); };
      bar.addEventListener('pointermove', move);
      bar.addEventListener('pointerup', up);
    });
  }

  function frame(handle, caption, className, closable) {
    const win = document.createElement('div');
    win.className = 'brx-window ' + className;
    win.dataset.handle = handle;
    const bar = document.createElement('div');
    bar.className = 'brx-title';
    const title = document.createElement('span');
    title.textContent = caption;
    bar.appendChild(title);
    if (closable) {
      const close = document.createElement('button');
      close.className = 'brx-close';
      close.textContent = '\u00d7';
      close.title = 'Close';
      close.addEventListener('click', () => send({ type: EV.CLOSE, handle }));
      bar.appendChild(close);
    }
    win.appendChild(bar);
    makeDraggable(win, bar);
    return { win, bar, title };
  }

  function placeDialog(win, layout, width, height) {
    const app = document.getElementById('brx-app');
    const W = app.clientWidth, H = app.clientHeight;
    let x = (W - width) / 2, y = (H - height) / 2 - 12;
    const main = B.order.length ? B.windows.get(B.order[0]) : null;
    if (layout.at) {
      x = layout.at[0]; y = layout.at[1];
    } else if ((layout.left || layout.top) && main && main.client) {
      // Positions of owned dialogs count from the main window's client area.
      x = main.client.offsetLeft + layout.left;
      y = main.client.offsetTop + layout.top;
    }
    win.style.left = Math.max(0, Math.min(x, W - width)) + 'px';
    win.style.top = Math.max(0, Math.min(y, H - height - 24)) + 'px';
  }

  function buildMenu(handle, items, bar, w) {
    for (const item of items) {
      if (item.separator) continue;
      const top = document.createElement('div');
      top.className = 'brx-menu-top';
      top.tabIndex = -1;
      const label = document.createElement('span');
      label.textContent = staticText(item.text);
      top.appendChild(label);
      if (item.children) {
        const pop = document.createElement('div');
        pop.className = 'brx-popup';
        addMenuItems(handle, item.children, pop, w);
        top.appendChild(pop);
        label.addEventListener('click', () => {
          const open = top.classList.contains('open');
          for (const o of bar.querySelectorAll('.open')) o.classList.remove('open');
          if (!open) top.classList.add('open');
        });
        top.addEventListener('pointerenter', () => {
          if (bar.querySelector('.brx-menu-top.open') && !top.classList.contains('open')) {
            for (const o of bar.querySelectorAll('.open')) o.classList.remove('open');
            top.classList.add('open');
          }
        });
      } else {
        menuEntry(handle, item, top, w);
      }
      if (item.grayed) top.classList.add('grayed');
      bar.appendChild(top);
    }
  }

  function menuEntry(handle, item, el, w) {
    el.dataset.id = item.id;
    w.menu.set(item.id, el);
    el.addEventListener('click', (ev) => {
      ev.stopPropagation();
      if (el.classList.contains('grayed')) return;
      for (const o of w.el.querySelectorAll('.brx-menu-top.open, .brx-submenu.open')) o.classList.remove('open');
      send({ type: EV.MENU, handle, id: item.id });
    });
  }

  function addMenuItems(handle, items, pop, w) {
    for (const item of items) {
      if (item.separator || (item.newColumn && pop.childElementCount)) {
        const sep = document.createElement('div');
        sep.className = 'brx-separator';
        pop.appendChild(sep);
        if (item.separator) continue;
      }
      const el = document.createElement('div');
      el.className = 'brx-item';
      const [text, keys] = item.text.split('\t');
      const check = document.createElement('span');
      check.className = 'brx-check';
      const label = document.createElement('span');
      label.className = 'brx-label';
      label.textContent = staticText(text);
      const key = document.createElement('span');
      key.className = 'brx-keys';
      key.textContent = (keys || '').trim();
      el.append(check, label, key);
      if (item.children) {
        el.classList.add('brx-submenu');
        const sub = document.createElement('div');
        sub.className = 'brx-popup brx-popup-sub';
        addMenuItems(handle, item.children, sub, w);
        el.appendChild(sub);
        el.addEventListener('click', (ev) => { ev.stopPropagation(); el.classList.toggle('open'); });
      } else {
        menuEntry(handle, item, el, w);
      }
      if (item.grayed) el.classList.add('grayed');
      if (item.checked) el.classList.add('checked');
      pop.appendChild(el);
    }
  }

  B.menu = function (handle, id, text, grayed, checked) {
    const w = B.windows.get(handle);
    const el = w && w.menu.get(id);
    if (!el) return;
    el.classList.toggle('grayed', !!grayed);
    el.classList.toggle('checked', !!checked);
    const label = el.querySelector('.brx-label');
    if (label) {
      const [t, keys] = text.split('\t');
      label.textContent = staticText(t);
      el.querySelector('.brx-keys').textContent = (keys || '').trim();
    }
  };

  function focusedControlId(w) {
    const a = document.activeElement;
    const c = a && a.closest && a.closest('[data-control]');
    return c && w.el.contains(c) ? Number(c.dataset.control) : 0;
  }

  function buildControl(handle, w, c) {
    const id = c.id;
    let el;
    const [x, y, width, height] = c.rect;
    let h = height;
    switch (c.kind) {
      case 'button':
      case 'default':
        el = document.createElement('button');
        el.type = 'button';
        if (c.kind === 'default') el.classList.add('brx-default');
        el.addEventListener('click', (ev) => { if (ev.detail < 2) send({ type: EV.PRESS, handle, id }); });
        if (c.style & STYLE.NOTIFY)
          el.addEventListener('dblclick', () => send({ type: EV.DOUBLE_CLICK, handle, id }));
        break;
      case 'check':
      case 'radio': {
        el = document.createElement('label');
        const box = document.createElement('input');
        box.type = c.kind === 'check' ? 'checkbox' : 'radio';
        const text = document.createElement('span');
        el.append(box, text);
        box.addEventListener('click', (ev) => {
          // The dialog's own rule sets the state; the page shows what it says.
          ev.preventDefault();
          if (ev.detail < 2) send({ type: EV.PRESS, handle, id });
        });
        el.addEventListener('dblclick', () => {
          if ((c.style & STYLE.NOTIFY) || c.kind === 'radio') send({ type: EV.DOUBLE_CLICK, handle, id });
        });
        el.input = box;
        el.textEl = text;
        break;
      }
      case 'group':
        el = document.createElement('fieldset');
        el.appendChild(document.createElement('legend'));
        break;
      case 'label':
        el = document.createElement('div');
        break;
      case 'edit':
        el = document.createElement('input');
        el.type = (c.style & STYLE.PASSWORD) ? 'password' : 'text';
        if (c.limit > 0) el.maxLength = c.limit;
        if (c.style & STYLE.NUMBER) el.inputMode = 'numeric';
        el.readOnly = !!(c.style & STYLE.READ_ONLY);
        el.addEventListener('input', () => {
          if (c.style & STYLE.NUMBER) el.value = el.value.replace(/[^0-9]/g, '');
          send({ type: EV.EDIT, handle, id, text: el.value });
        });
        break;
      case 'multiline':
        el = document.createElement('textarea');
        el.readOnly = !!(c.style & STYLE.READ_ONLY);
        el.style.overflowY = (c.style & STYLE.VSCROLL) ? 'auto' : 'hidden';
        el.addEventListener('input', () => send({ type: EV.EDIT, handle, id, text: el.value }));
        break;
      case 'list':
        el = document.createElement('div');
        el.className = 'brx-list';
        el.tabIndex = 0;
        el.style.overflowY = (c.style & STYLE.VSCROLL) ? 'auto' : 'hidden';
        el.addEventListener('click', (ev) => {
          const line = ev.target.closest('.brx-line');
          if (line) send({ type: EV.SELECT, handle, id, a: Number(line.dataset.index) });
        });
        if (c.style & STYLE.NOTIFY)
          el.addEventListener('dblclick', (ev) => {
            if (ev.target.closest('.brx-line')) send({ type: EV.DOUBLE_CLICK, handle, id });
          });
        el.addEventListener('keydown', (ev) => {
          const n = el.items ? el.items.length : 0;
          const step = { ArrowDown: 1, ArrowUp: -1, PageDown: 8, PageUp: -8 }[ev.key];
          if (!step || !n) return;
          ev.preventDefault();
          ev.stopPropagation();
          const next = Math.max(0, Math.min(n - 1, (el.selection < 0 ? -1 : el.selection) + step));
          send({ type: EV.SELECT, handle, id, a: next });
        });
        el.tabs = c.tabs;
        break;
      case 'dropdown':
        el = document.createElement('select');
        // The template's height is that of the dropped list; the closed box is one line.
        h = 22;
        el.addEventListener('change', () => send({ type: EV.SELECT, handle, id, a: el.selectedIndex }));
        break;
      case 'updown': {
        el = document.createElement('div');
        el.className = 'brx-updown' + ((c.style & STYLE.HORIZONTAL) ? ' horizontal' : '');
        const horizontal = !!(c.style & STYLE.HORIZONTAL);
        // (No destructuring in for-of: this emscripten's optimizer mangles it.)
        for (const pair of horizontal ? [['\u25c0', -1], ['\u25b6', 1]] : [['\u25b2', 1], ['\u25bc', -1]]) {
          const label = pair[0], delta = pair[1];
          const b = document.createElement('button');
          b.type = 'button';
          b.tabIndex = -1;
          b.textContent = label;
          b.addEventListener('click', () => send({ type: EV.SPIN, handle, id, a: delta }));
          el.appendChild(b);
        }
        break;
      }
      default:
        el = document.createElement('div');
        el.className = 'brx-picture';
    }
    el.classList.add('brx-control', 'brx-' + c.kind);
    el.dataset.control = id;
    el.style.left = x + 'px';
    el.style.top = y + 'px';
    el.style.width = width + 'px';
    el.style.height = h + 'px';
    if (el.matches('input, textarea, select, button, .brx-list, label')) {
      el.addEventListener('focusin', () => { if (!w.updating) send({ type: EV.FOCUS_IN, handle, id }); });
      el.addEventListener('focusout', () => { if (!w.updating) send({ type: EV.FOCUS_OUT, handle, id }); });
    }
    return el;
  }

  function applyState(w, c, el, s) {
    w.updating = true;
    el.classList.toggle('brx-hidden', !s.visible);
    const disabled = !s.enabled;
    if ('disabled' in el && el.tagName !== 'DIV' && el.tagName !== 'LABEL') el.disabled = disabled;
    el.classList.toggle('brx-disabled', disabled);
    switch (c.kind) {
      case 'button':
      case 'default':
        el.textContent = staticText(s.text);
        break;
      case 'check':
      case 'radio':
        el.textEl.textContent = staticText(s.text);
        el.input.checked = s.checked;
        el.input.disabled = disabled;
        break;
      case 'group':
        el.firstChild.textContent = s.text;
        break;
      case 'label':
        el.textContent = staticText(s.text);
        break;
      case 'edit':
      case 'multiline':
        if (el.value !== s.text) {
          const caret = el.selectionStart;
          el.value = s.text;
          if (document.activeElement === el) el.setSelectionRange(caret, caret);
        }
        break;
      case 'list': {
        const same = el.items && el.items.length === s.items.length;
        if (!same) {
          el.textContent = '';
          const frag = document.createDocumentFragment();
          s.items.forEach((t, i) => frag.appendChild(listLine(el, t, i)));
          el.appendChild(frag);
        } else {
          // A line rewritten in place: only the lines that differ are touched.
          s.items.forEach((t, i) => { if (el.items[i] !== t) el.replaceChild(listLine(el, t, i), el.children[i]); });
        }
        el.items = s.items;
        if (el.selection !== s.selection || !same) {
          const old = el.querySelector('.selected');
          if (old) old.classList.remove('selected');
          const line = el.children[s.selection];
          if (line) {
            line.classList.add('selected');
            const top = line.offsetTop, bottom = top + line.offsetHeight;
            if (top < el.scrollTop) el.scrollTop = top;
            else if (bottom > el.scrollTop + el.clientHeight) el.scrollTop = bottom - el.clientHeight;
          }
          el.selection = s.selection;
        }
        break;
      }
      case 'dropdown':
        if (!el.items || el.items.join('\n') !== s.items.join('\n')) {
          el.textContent = '';
          for (const t of s.items) {
            const o = document.createElement('option');
            o.textContent = t;
            el.appendChild(o);
          }
          el.items = s.items;
        }
        if (el.selectedIndex !== s.selection) el.selectedIndex = s.selection;
        break;
      default:
        break;
    }
    w.updating = false;
  }

  function listLine(list, text, index) {
    const line = document.createElement('div');
    line.className = 'brx-line';
    line.dataset.index = index;
    if (list.tabs && list.tabs.length && text.includes('\t')) {
      // Each column starts at its tab stop.
      text.split('\t').forEach((part, k) => {
        const cell = document.createElement('span');
        cell.textContent = part;
        if (k > 0) { cell.style.position = 'absolute'; cell.style.left = (list.tabs[k - 1] + 2) + 'px'; }
        line.appendChild(cell);
      });
    } else {
      line.textContent = text.replace(/\t/g, '    ');
    }
    return line;
  }

  B.open = function (handle, layout) {
    const main = layout.surface && layout.resizable;
    const w = { handle, layout, controls: new Map(), menu: new Map(), updating: false };
    const { win, title } = frame(handle, layout.caption, main ? 'brx-main' : 'brx-dialog', true);
    w.el = win;
    w.titleEl = title;
    win.dataset.template = layout.id;
    if (layout.menu) {
      const bar = document.createElement('div');
      bar.className = 'brx-menubar';
      buildMenu(handle, layout.menu, bar, w);
      win.appendChild(bar);
      w.menubar = bar;
    }
    const client = document.createElement('div');
    client.className = 'brx-client';
    w.client = client;
    win.appendChild(client);
    if (layout.surface) {
      const canvas = document.createElement('canvas');
      canvas.className = 'brx-canvas';
      canvas.tabIndex = 0;
      client.appendChild(canvas);
      w.canvas = canvas;
      w.ctx = canvas.getContext('2d');
      attachPointer(handle, w, canvas);
    }
    for (const c of layout.controls) {
      const el = buildControl(handle, w, c);
      if (!w.controls.has(c.id)) w.controls.set(c.id, []);
      w.controls.get(c.id).push({ c, el });
      client.appendChild(el);
      // Shared ids are static texts; each keeps the text of its own template entry.
      const shared = layout.controls.filter((o) => o.id === c.id).length > 1;
      applyState(w, c, el, shared ? Object.assign({}, c.state, { text: c.template }) : c.state);
      if (c.kind === 'group') client.insertBefore(el, w.canvas ? w.canvas.nextSibling : client.firstChild);
    }
    win.addEventListener('keydown', (ev) => onKey(handle, w, ev));
    B.windows.set(handle, w);
    B.order.push(handle);
    if (main) {
      win.style.left = '0px';
      win.style.top = '0px';
      document.getElementById('brx-app').appendChild(win);
      w.resizeObserver = new ResizeObserver(() => resized(handle, w));
      w.resizeObserver.observe(client);
    } else {
      client.style.width = layout.width + 'px';
      client.style.height = layout.height + 'px';
      stack(win);
      placeDialog(win, layout, layout.width, layout.height + 24);
    }
    restack();
    const first = layout.focus && w.controls.get(layout.focus);
    const target = first ? first[0].el : (win.querySelector('input:not([disabled]), textarea, select, .brx-default') || w.canvas || win);
    if (target.focus) { w.updating = true; target.focus({ preventScroll: true }); w.updating = false; }
    const size = main ? clientSize(w) : [layout.width, layout.height];
    w.size = size;
    return (size[0] << 16) | size[1];
  };

  function clientSize(w) {
    return [Math.max(w.layout.minWidth, Math.floor(w.client.clientWidth)),
            Math.max(w.layout.minHeight, Math.floor(w.client.clientHeight))];
  }

  function resized(handle, w) {
    const size = clientSize(w);
    if (w.size && size[0] === w.size[0] && size[1] === w.size[1]) return;
    w.size = size;
    B.post({ type: EV.RESIZE, handle, a: size[0], b: size[1] });
  }

  B.close = function (handle) {
    const w = B.windows.get(handle);
    if (!w) return;
    if (w.resizeObserver) w.resizeObserver.disconnect();
    w.el.remove();
    B.windows.delete(handle);
    B.order = B.order.filter((h) => h !== handle);
    restack();
    const top = innermost();
    if (top && top.canvas) top.canvas.focus({ preventScroll: true });
  };

  B.position = function (handle) {
    const w = B.windows.get(handle);
    if (!w) return 0;
    return (Math.max(0, Math.round(w.el.offsetLeft)) << 16) | Math.max(0, Math.round(w.el.offsetTop));
  };

  B.control = function (handle, id, state) {
    const w = B.windows.get(handle);
    if (!w || !w.controls.has(id)) return;
    for (const entry of w.controls.get(id)) applyState(w, entry.c, entry.el, state);
  };

  B.focus = function (handle, id) {
    const w = B.windows.get(handle);
    const list = w && w.controls.get(id);
    if (!list) return;
    const el = list[0].el.input || list[0].el;
    if (document.activeElement === el) return;
    w.updating = true;
    el.focus({ preventScroll: true });
    w.updating = false;
  };

  B.caption = function (handle, text) {
    const w = B.windows.get(handle);
    if (!w) return;
    w.titleEl.textContent = text;
    if (w.layout.surface && w.layout.resizable) document.title = text;
  };

  B.zoom = function (handle, x, y, factor) {
    const w = B.windows.get(handle);
    if (w) w.zoomFactor = factor;
  };

  B.blit = function (handle, width, height, x, y, w_, h_, bytes) {
    const w = B.windows.get(handle);
    if (!w || !w.canvas) return;
    // The canvas only grows (a new size clears it and costs more than the picture): the
    // client clips what lies beyond the surface, which the next growth draws again.
    if (w.canvas.width < width || w.canvas.height < height) {
      w.canvas.width = Math.max(w.canvas.width, width);
      w.canvas.height = Math.max(w.canvas.height, height);
      w.canvas.style.width = w.canvas.width + 'px';
      w.canvas.style.height = w.canvas.height + 'px';
    }
    w.surfaceSize = [width, height];
    // A view on the program's memory, not a copy: it is drawn before the program runs on.
    const image = new ImageData(bytes, width, height);
    w.ctx.putImageData(image, 0, 0, x, y, w_, h_);
    B.painted = (B.painted || 0) + 1;
    if (B.painted === 1 && B.onFirstPaint) B.onFirstPaint();
  };

  // ---- mouse, touch and keys ----

  function modifiers(ev) {
    return (ev.shiftKey ? 1 : 0) | (ev.ctrlKey ? 2 : 0) | ((ev.buttons & 1) ? 4 : 0) | ((ev.buttons & 2) ? 8 : 0);
  }

  function attachPointer(handle, w, canvas) {
    canvas.addEventListener('contextmenu', (ev) => ev.preventDefault());
    const touches = new Map();  // pointerId -> [x, y]
    let lastTap = null;         // {time, x, y}
    let lastClick = null;
    let gesture = null;         // two fingers: {x, y, distance}
    const mouse = (kind, ev, x, y, button, flags) =>
      send({ type: EV.MOUSE, handle, a: kind, b: x, c: y, d: button, flags });

    canvas.addEventListener('pointerdown', (ev) => {
      canvas.focus({ preventScroll: true });
      const [x, y] = clientPoint(canvas, ev);
      canvas.setPointerCapture(ev.pointerId);
      if (ev.pointerType === 'touch') {
        ev.preventDefault();
        touches.set(ev.pointerId, [ev.clientX, ev.clientY, x, y]);
        if (touches.size === 2) {
          // A second finger: the first one's press becomes a scroll and zoom gesture.
          if (w.touchDown) { mouse(MOUSE.UP, ev, w.touchDown[0], w.touchDown[1], 1, 0); w.touchDown = null; }
          const [a, b] = [...touches.values()];
          gesture = { x: (a[0] + b[0]) / 2, y: (a[1] + b[1]) / 2, distance: Math.hypot(a[0] - b[0], a[1] - b[1]) };
          return;
        }
        if (touches.size > 2) return;
        const now = performance.now();
        const double = lastTap && now - lastTap.time < DOUBLE_TAP_MS &&
                       Math.abs(lastTap.x - x) <= DOUBLE_TAP_PX && Math.abs(lastTap.y - y) <= DOUBLE_TAP_PX;
        lastTap = double ? null : { time: now, x, y };
        w.touchDown = [x, y];
        mouse(double ? MOUSE.DOUBLE : MOUSE.DOWN, ev, x, y, 1, 4);
        return;
      }
      const button = ev.button === 0 ? 1 : ev.button === 2 ? 2 : 0;
      if (!button) return;
      ev.preventDefault();
      // The second press of a double-click is the double-click, as the desktop sends it.
      const now = performance.now();
      const double = button === 1 && lastClick && now - lastClick.time < DOUBLE_CLICK_MS &&
                     Math.abs(lastClick.x - x) <= DOUBLE_CLICK_PX && Math.abs(lastClick.y - y) <= DOUBLE_CLICK_PX;
      lastClick = button === 1 && !double ? { time: now, x, y } : null;
      mouse(double ? MOUSE.DOUBLE : MOUSE.DOWN, ev, x, y, button, modifiers(ev));
    });
    canvas.addEventListener('pointermove', (ev) => {
      const [x, y] = clientPoint(canvas, ev);
      if (ev.pointerType === 'touch') {
        if (!touches.has(ev.pointerId)) return;
        touches.get(ev.pointerId)[0] = ev.clientX;
        touches.get(ev.pointerId)[1] = ev.clientY;
        if (gesture && touches.size === 2) {
          twoFingers(handle, w, touches, gesture);
          return;
        }
        if (w.touchDown) mouse(MOUSE.MOVE, ev, x, y, 0, 4);
        return;
      }
      // A held button keeps the mouse here even outside; moves out there are nobody's business.
      if (x < 0 || y < 0 || x >= canvas.width || y >= canvas.height) return;
      mouse(MOUSE.MOVE, ev, x, y, 0, modifiers(ev));
    });
    const lift = (ev) => {
      const [x, y] = clientPoint(canvas, ev);
      if (ev.pointerType === 'touch') {
        touches.delete(ev.pointerId);
        if (touches.size < 2) gesture = null;
        if (w.touchDown) { mouse(MOUSE.UP, ev, x, y, 1, 0); w.touchDown = null; }
        return;
      }
      const button = ev.button === 0 ? 1 : ev.button === 2 ? 2 : 0;
      if (button) mouse(MOUSE.UP, ev, x, y, button, modifiers(ev));
    };
    canvas.addEventListener('pointerup', lift);
    canvas.addEventListener('pointercancel', lift);
    canvas.style.touchAction = 'none';
  }

  // Two fingers scroll the map (arrow keys, a step for each hex's width moved) and pinch
  // its zoom (the zoom keys).
  function twoFingers(handle, w, touches, g) {
    const [a, b] = [...touches.values()];
    const x = (a[0] + b[0]) / 2, y = (a[1] + b[1]) / 2, distance = Math.hypot(a[0] - b[0], a[1] - b[1]);
    const key = (vk, flags) => send({ type: EV.KEY, handle, a: vk, flags });
    while (x - g.x >= SCROLL_STEP_PX) { key(VK.LEFT, 0); g.x += SCROLL_STEP_PX; }
    while (g.x - x >= SCROLL_STEP_PX) { key(VK.RIGHT, 0); g.x -= SCROLL_STEP_PX; }
    while (y - g.y >= SCROLL_STEP_PX) { key(VK.UP, 0); g.y += SCROLL_STEP_PX; }
    while (g.y - y >= SCROLL_STEP_PX) { key(VK.DOWN, 0); g.y -= SCROLL_STEP_PX; }
    if (distance > g.distance * PINCH_STEP) { key(VK.OEM_PLUS, 2); g.distance = distance; }
    else if (distance < g.distance / PINCH_STEP) { key(VK.OEM_MINUS, 2); g.distance = distance; }
  }

  // The virtual key code of a key, as the desktop maps its keys.
  function vkOf(ev) {
    const code = ev.code || '';
    if (/^Numpad[0-9]$/.test(code)) return VK.NUMPAD0 + Number(code.slice(6));
    if (code === 'NumpadAdd') return VK.ADD;
    if (code === 'NumpadSubtract') return VK.SUBTRACT;
    if (code === 'NumpadEnter') return VK.RETURN;
    if (/^Key[A-Z]$/.test(code)) return code.charCodeAt(3);
    if (/^Digit[0-9]$/.test(code)) return code.charCodeAt(5);
    if (/^F([1-9]|1[0-2])$/.test(ev.key)) return VK.F1 + Number(ev.key.slice(1)) - 1;
    const named = { Backspace: VK.BACK, Tab: VK.TAB, Enter: VK.RETURN, Shift: VK.SHIFT, Control: VK.CONTROL,
                    Escape: VK.ESCAPE, ' ': VK.SPACE, PageUp: VK.PRIOR, PageDown: VK.NEXT, End: VK.END,
                    Home: VK.HOME, ArrowLeft: VK.LEFT, ArrowUp: VK.UP, ArrowRight: VK.RIGHT, ArrowDown: VK.DOWN,
                    Delete: VK.DELETE, '=': VK.OEM_PLUS, '+': VK.OEM_PLUS, ',': VK.OEM_COMMA, '<': VK.OEM_COMMA,
                    '-': VK.OEM_MINUS, '_': VK.OEM_MINUS, '.': VK.OEM_PERIOD, '>': VK.OEM_PERIOD, '/': VK.OEM_2,
                    '?': VK.OEM_2 };
    return named[ev.key] || 0;
  }

  function onKey(handle, w, ev) {
    if (ev.altKey || ev.isComposing) return;
    if (handle !== B.order[B.order.length - 1]) return;
    const key = vkOf(ev);
    if (!key) return;
    const t = ev.target;
    const typing = t && (t.tagName === 'TEXTAREA' || (t.tagName === 'INPUT' && t.type !== 'checkbox' && t.type !== 'radio') || t.tagName === 'SELECT');
    // Enter in a text area is a new line; a button's Space is its click.
    if (t && t.tagName === 'TEXTAREA' && key === VK.RETURN) return;
    const took = send({ type: EV.KEY, handle, id: focusedControlId(w), a: key, flags: (ev.shiftKey ? 1 : 0) | (ev.ctrlKey ? 2 : 0) });
    // Enter and Esc are the program's always: a button's own Enter would press it twice.
    const consumed = key === VK.ESCAPE || key === VK.RETURN || (took ? B.keyConsumed : !typing);
    B.keyConsumed = 0;
    if (consumed || (!typing && key !== VK.TAB)) {
      if (!(ev.ctrlKey && (key === 'C'.charCodeAt(0) || key === 'V'.charCodeAt(0)) && typing)) ev.preventDefault();
    }
    ev.stopPropagation();
  }

  // ---- message boxes ----

  B.message = function (handle, text, caption, icon, buttons) {
    const { win } = frame(handle, caption, 'brx-dialog brx-box', false);
    const body = document.createElement('div');
    body.className = 'brx-box-body';
    const icons = ['', '\u2139', '\u26a0', '\u26d4', '?'];
    if (icons[icon]) {
      const i = document.createElement('div');
      i.className = 'brx-icon brx-icon-' + icon;
      i.textContent = icons[icon];
      body.appendChild(i);
    }
    const t = document.createElement('div');
    t.className = 'brx-box-text';
    t.textContent = text;
    body.appendChild(t);
    const row = document.createElement('div');
    row.className = 'brx-box-buttons';
    // Answers: 0 OK, 1 Cancel, 2 Yes, 3 No.
    const sets = [[['OK', 0]], [['OK', 0], ['Cancel', 1]], [['Yes', 2], ['No', 3]], [['Yes', 2], ['No', 3], ['Cancel', 1]]];
    const escape = [0, 1, 3, 1][buttons];
    const done = (a) => { win.remove(); B.order = B.order.filter((h) => h !== handle); restack(); B.post({ type: EV.ANSWER, handle, a }); };
    let first = null;
    for (const pair of sets[buttons]) {
      const label = pair[0], answer = pair[1];
      const b = document.createElement('button');
      b.type = 'button';
      b.textContent = label;
      b.dataset.answer = answer;
      b.addEventListener('click', () => done(answer));
      row.appendChild(b);
      first = first || b;
    }
    win.addEventListener('keydown', (ev) => {
      ev.stopPropagation();
      if (ev.key === 'Escape') { ev.preventDefault(); done(escape); }
    });
    body.appendChild(row);
    win.appendChild(body);
    B.order.push(handle);
    stack(win);
    placeDialog(win, {}, Math.min(420, win.offsetWidth || 420), win.offsetHeight || 140);
    first.classList.add('brx-default');
    first.focus({ preventScroll: true });
    B.windows.set(handle, { el: win, controls: new Map(), menu: new Map(), layout: {} });
  };

  // ---- files ----

  function filesIn(folder) {
    try {
      return FS.readdir(folder).filter((n) => n !== '.' && n !== '..' && FS.isFile(FS.stat(folder + n).mode)).sort();
    } catch (e) {
      return [];
    }
  }

  function matches(name, pattern) {
    return pattern.split(';').some((p) => {
      const re = new RegExp('^' + p.trim().replace(/[.+^${}()|[\]\\]/g, '\\$&').replace(/\*/g, '.*').replace(/\?/g, '.') + '$', 'i');
      return re.test(name);
    });
  }

  function folderOf(layout) {
    let f = layout.folder || '';
    if (!f.startsWith(B.programFolder)) f = B.programFolder + (layout.filters.some((x) => /kzf/i.test(x.pattern)) ? 'modules/' : 'Savedgames/');
    return f.endsWith('/') ? f : f + '/';
  }

  // Where a file the user brings goes in the program folder: modules and their pictures to
  // modules/, the rest to Savedgames/.
  function homeFor(name) {
    return B.programFolder + (/\.(kzf|kzg|bmp|png)$/i.test(name) ? 'modules/' : 'Savedgames/');
  }

  function mkdirs(path) {
    let at = '';
    for (const part of path.split('/').filter(Boolean)) {
      at += '/' + part;
      try { FS.mkdir(at); } catch (e) { /* there already */ }
    }
  }

  function exists(path) {
    try { return FS.isFile(FS.stat(path).mode); } catch (e) { return false; }
  }

  function same(path, bytes) {
    const old = FS.readFile(path);
    return old.length === bytes.length && old.every((b, i) => b === bytes[i]);
  }

  // Files the user picked or dropped into the program folder; their paths.
  B.keepFiles = async function (files) {
    const kept = [];
    for (const f of files) {
      const name = f.name.split('/').pop();
      if (!/^[^\/\\]{1,200}$/.test(name) || name.startsWith('.')) continue;
      const folder = homeFor(name);
      mkdirs(folder);
      const bytes = new Uint8Array(await f.arrayBuffer());
      let target = folder + name;
      // A module's files keep their names (the module names its picture); a game that
      // would replace a different one of the same name is kept beside it.
      if (folder.endsWith('Savedgames/')) {
        const dot = name.lastIndexOf('.') > 0 ? name.lastIndexOf('.') : name.length;
        for (let n = 2; exists(target) && !same(target, bytes); ++n) target = folder + name.slice(0, dot) + '-' + n + name.slice(dot);
      }
      FS.writeFile(target, bytes);
      kept.push(target);
    }
    B.sync();
    return kept;
  };

  async function entriesOf(items) {
    // A dropped folder: every file in it (one level of folders deep is what a module has).
    const out = [];
    const walk = async (entry) => {
      if (entry.isFile) out.push(await new Promise((res, rej) => entry.file(res, rej)));
      else if (entry.isDirectory) {
        const reader = entry.createReader();
        for (;;) {
          const batch = await new Promise((res, rej) => reader.readEntries(res, rej));
          if (!batch.length) break;
          for (const e of batch) await walk(e);
        }
      }
    };
    for (const item of items) {
      const entry = item.webkitGetAsEntry && item.webkitGetAsEntry();
      if (entry) await walk(entry);
      else if (item.getAsFile && item.getAsFile()) out.push(item.getAsFile());
    }
    return out;
  }

  B.fileDialog = function (handle, layout) {
    const { win } = frame(handle, layout.title || (layout.save ? 'Save As' : 'Open'), 'brx-dialog brx-files', false);
    const body = document.createElement('div');
    body.className = 'brx-files-body';
    let folder = folderOf(layout);
    let filter = layout.filters[Math.max(0, Math.min(layout.filterIndex, layout.filters.length - 1))] || { label: 'All', pattern: '*' };
    const where = document.createElement('div');
    where.className = 'brx-files-folder';
    const list = document.createElement('div');
    list.className = 'brx-list brx-files-list';
    list.tabIndex = 0;
    const name = document.createElement('input');
    name.type = 'text';
    name.className = 'brx-files-name';
    name.value = layout.name || '';
    const kinds = document.createElement('select');
    layout.filters.forEach((f, i) => {
      const o = document.createElement('option');
      o.textContent = f.label;
      kinds.appendChild(o);
      if (f === filter) kinds.selectedIndex = i;
    });
    const fill = () => {
      where.textContent = folder.slice(B.programFolder.length - 1);
      list.textContent = '';
      for (const n of filesIn(folder).filter((n) => matches(n, filter.pattern))) {
        const line = document.createElement('div');
        line.className = 'brx-line';
        line.textContent = n;
        line.addEventListener('click', () => {
          for (const s of list.querySelectorAll('.selected')) s.classList.remove('selected');
          line.classList.add('selected');
          name.value = n;
        });
        line.addEventListener('dblclick', () => { name.value = n; accept(); });
        list.appendChild(line);
      }
    };
    kinds.addEventListener('change', () => { filter = layout.filters[kinds.selectedIndex]; fill(); });
    const done = (accepted, path) => {
      win.remove();
      B.order = B.order.filter((h) => h !== handle);
      restack();
      B.post({ type: EV.ANSWER, handle, a: accepted ? 1 : 0, text: path || '' });
    };
    const accept = () => {
      const n = name.value.trim();
      if (!n || n.includes('/') || n.startsWith('.')) return;
      const path = folder + n;
      let exists = false;
      try { exists = FS.isFile(FS.stat(path).mode); } catch (e) { exists = false; }
      if (!layout.save && !exists) return;
      done(true, path);
    };
    const buttons = document.createElement('div');
    buttons.className = 'brx-box-buttons';
    const ok = document.createElement('button');
    ok.type = 'button';
    ok.textContent = layout.save ? 'Save' : 'Open';
    ok.className = 'brx-default';
    ok.addEventListener('click', accept);
    const cancel = document.createElement('button');
    cancel.type = 'button';
    cancel.textContent = 'Cancel';
    cancel.addEventListener('click', () => done(false));
    buttons.append(ok, cancel);
    if (!layout.save) {
      // The browser's own picker: files (a module is its .kzf and its picture: pick both)
      // or a whole folder; what is picked is kept in the program folder.
      const pick = (directory) => {
        const input = document.createElement('input');
        input.type = 'file';
        input.multiple = true;
        if (directory) input.webkitdirectory = true;
        input.addEventListener('change', async () => {
          const kept = await B.keepFiles([...input.files]);
          const wanted = kept.find((p) => matches(p.split('/').pop(), filter.pattern));
          if (wanted) { folder = wanted.slice(0, wanted.lastIndexOf('/') + 1); name.value = wanted.split('/').pop(); }
          fill();
        });
        input.click();
      };
      const fromFiles = document.createElement('button');
      fromFiles.type = 'button';
      fromFiles.textContent = 'From this device\u2026';
      fromFiles.addEventListener('click', () => pick(false));
      const fromFolder = document.createElement('button');
      fromFolder.type = 'button';
      fromFolder.textContent = 'A folder\u2026';
      fromFolder.addEventListener('click', () => pick(true));
      buttons.prepend(fromFiles, fromFolder);
      win.addEventListener('dragover', (ev) => ev.preventDefault());
      win.addEventListener('drop', async (ev) => {
        ev.preventDefault();
        const kept = await B.keepFiles(await entriesOf([...ev.dataTransfer.items]));
        const wanted = kept.find((p) => matches(p.split('/').pop(), filter.pattern));
        if (wanted) { folder = wanted.slice(0, wanted.lastIndexOf('/') + 1); name.value = wanted.split('/').pop(); }
        fill();
      });
    }
    const hint = document.createElement('div');
    hint.className = 'brx-files-hint';
    hint.textContent = layout.save ? 'Kept in this browser and downloaded.' : 'Files kept in this browser. Drop files or a folder here.';
    win.addEventListener('keydown', (ev) => {
      ev.stopPropagation();
      if (ev.key === 'Escape') { ev.preventDefault(); done(false); }
      if (ev.key === 'Enter') { ev.preventDefault(); accept(); }
    });
    body.append(where, list, name, kinds, hint, buttons);
    win.appendChild(body);
    B.order.push(handle);
    stack(win);
    fill();
    placeDialog(win, {}, 440, 360);
    name.focus({ preventScroll: true });
    B.windows.set(handle, { el: win, controls: new Map(), menu: new Map(), layout: {} });
  };

  B.download = function (path) {
    let bytes;
    try { bytes = FS.readFile(path); } catch (e) { return; }
    const a = document.createElement('a');
    a.href = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    a.download = path.split('/').pop();
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 60000);
  };

  let syncing = false, syncAgain = false;
  B.sync = function () {
    if (syncing) { syncAgain = true; return; }
    syncing = true;
    FS.syncfs(false, () => {
      syncing = false;
      B.synced = (B.synced || 0) + 1;
      if (syncAgain) { syncAgain = false; B.sync(); }
    });
  };

  // ---- the rest of what a system gives ----

  B.waitCursor = function (on) { document.body.classList.toggle('brx-wait', !!on); };

  B.cursor = function (handle, shape) {
    const w = B.windows.get(handle);
    if (w && w.canvas) w.canvas.style.cursor = ['default', 'pointer', 'crosshair'][shape] || 'default';
  };

  B.beep = function () {
    try {
      const ctx = B.audio || (B.audio = new AudioContext());
      const o = ctx.createOscillator();
      o.frequency.value = 880;
      o.connect(ctx.destination);
      o.start();
      o.stop(ctx.currentTime + 0.08);
    } catch (e) { /* no sound */ }
  };

  B.help = function (context) {
    const panel = document.getElementById('brx-help');
    const frameEl = panel.querySelector('iframe');
    const page = 'help/' + context + '.html';
    fetch(page, { method: 'HEAD' }).then((r) => { frameEl.src = r.ok ? page : 'help/index.html'; })
      .catch(() => { frameEl.src = 'help/index.html'; });
    panel.style.display = 'flex';
  };

  B.clipboardText = '';
  B.setClipboard = function (text) {
    B.clipboardText = text;
    if (navigator.clipboard && navigator.clipboard.writeText) navigator.clipboard.writeText(text).catch(() => {});
  };

  B.clipboard = function (done) {
    if (navigator.clipboard && navigator.clipboard.readText)
      navigator.clipboard.readText().then(done, () => done(B.clipboardText));
    else done(B.clipboardText);
  };

  B.mail = function (subject, body, fits, attachment) {
    if (attachment) B.download(attachment);
    if (!fits) B.setClipboard(body);
    const url = 'mailto:?subject=' + encodeURIComponent(subject) +
                '&body=' + encodeURIComponent(fits ? body : '(The move is on the clipboard: paste it here.)');
    B.mailUrl = url;
    const a = document.createElement('a');
    a.href = url;
    a.click();
  };

  B.start = function () {
    B.fontPx = pickFont();
    document.documentElement.style.setProperty('--brx-font-px', B.fontPx + 'px');
    fitScale();
    window.addEventListener('resize', fitScale);
    matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)').addEventListener('change', fitScale);
    document.addEventListener('pointerdown', (ev) => {
      if (!ev.target.closest('.brx-menubar'))
        for (const o of document.querySelectorAll('.brx-menu-top.open, .brx-submenu.open')) o.classList.remove('open');
    });
    document.getElementById('brx-help-close').addEventListener('click', () => {
      document.getElementById('brx-help').style.display = 'none';
    });
    // Files dropped on the page outside a file dialog are kept for the next one.
    document.addEventListener('dragover', (ev) => ev.preventDefault());
    document.addEventListener('drop', async (ev) => {
      ev.preventDefault();
      await B.keepFiles(await entriesOf([...ev.dataTransfer.items]));
    });
    document.addEventListener('visibilitychange', () => { if (document.hidden) B.sync(); });
    // Keys typed with nothing focused (after a click beside the windows) go to the innermost.
    document.addEventListener('keydown', (ev) => {
      if (ev.target !== document.body) return;
      const handle = B.order[B.order.length - 1];
      const w = B.windows.get(handle);
      if (w && w.layout && w.layout.controls) onKey(handle, w, ev);
    });
  };

  return B;
})();

// The program folder lives in the browser's storage and is read back before the program
// starts; the built-in demo is under /bundle/.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/brx');
  FS.mount(IDBFS, {}, '/brx');
  addRunDependency('brx-storage');
  FS.syncfs(true, function () { removeRunDependency('brx-storage'); });
});
Module.onExit = function () {
  BRX.ended = true;
  BRX.sync();
  const end = document.getElementById('brx-ended');
  if (end) end.style.display = 'flex';
};
