// The options form of the page, built from the dialog's own table of controls
// (frontend/OptionsModel.h) as WebOptionsForm.cpp hands it over: the group
// boxes become fieldsets, each control goes into the smallest group box that
// holds it, in the order of the rows they stand on, a label beside the list it
// names. The page's own fonts, scale and zoom apply. The tab order is the
// dialog's; the button has the focus; Enter confirms, Escape does nothing; the
// close box ends the program as closing the dialog does.

mergeInto(LibraryManager.library, {
  $GrottixForm: {
    KIND_BUTTON: 0, KIND_GROUP_BOX: 1, KIND_COMBO: 2, KIND_TEXT: 3, KIND_CHECK_BOX: 4,
    ALIGN_CENTRE: 1,
    COMBO_FIELD_UNITS: 12,  // a closed list's height in dialog units (its table height includes the drop-down)
    caption: '', address: '', linkId: 0,
    controls: [], items: {}, listOrder: [],  // the lists' ids in the order of the selections
    listById: {}, check: null, settle: null,

    element: function(tag, className, text) {
      var node = document.createElement(tag);
      if (className) node.className = className;
      if (text !== undefined) node.textContent = text;
      return node;
    },

    // The control's rectangle as it stands on the dialog (a list by its field alone).
    top: function(c) { return c.y; },
    bottom: function(c) { return c.y + (c.kind === GrottixForm.KIND_COMBO ? GrottixForm.COMBO_FIELD_UNITS : c.height); },
    holds: function(box, c) {
      return c !== box && c.x >= box.x && c.y >= box.y && c.x + c.width <= box.x + box.width &&
             GrottixForm.bottom(c) <= box.y + box.height;
    },

    // The smallest group box holding each control, null for the outermost ones.
    findParents: function() {
      var boxes = GrottixForm.controls.filter(function(c) { return c.kind === GrottixForm.KIND_GROUP_BOX; });
      boxes.sort(function(a, b) { return a.width * a.height - b.width * b.height; });
      GrottixForm.controls.forEach(function(c) {
        c.parent = null;
        for (var i = 0; i < boxes.length; i++)
          if (GrottixForm.holds(boxes[i], c)) { c.parent = boxes[i]; break; }
      });
    },

    // The children of `box` in rows: controls whose heights overlap stand on one row, left to right.
    rowsOf: function(box) {
      var children = GrottixForm.controls.filter(function(c) { return c.parent === box; });
      children.sort(function(a, b) { return a.y - b.y || a.x - b.x; });
      var rows = [];
      children.forEach(function(c) {
        var row = rows[rows.length - 1];
        if (row && c.kind !== GrottixForm.KIND_GROUP_BOX && row[0].kind !== GrottixForm.KIND_GROUP_BOX &&
            GrottixForm.top(c) < row.bottom && row.top < GrottixForm.bottom(c)) {
          row.push(c);
          row.bottom = Math.max(row.bottom, GrottixForm.bottom(c));
        } else {
          row = [c];
          row.top = GrottixForm.top(c);
          row.bottom = GrottixForm.bottom(c);
          rows.push(row);
        }
      });
      rows.forEach(function(row) { row.sort(function(a, b) { return a.x - b.x; }); });
      return rows;
    },

    // One control as an element of the page.
    make: function(c) {
      var F = GrottixForm, node;
      if (c.kind === F.KIND_BUTTON) {
        node = F.element('button', 'confirm', c.text);
        node.type = 'submit';
      } else if (c.kind === F.KIND_COMBO) {
        node = F.element('select');
        (F.items[c.id] || []).forEach(function(text) { node.appendChild(F.element('option', '', text)); });
        F.listById[c.id] = node;
      } else if (c.kind === F.KIND_CHECK_BOX) {
        node = F.element('label', 'check');
        var box = F.element('input');
        box.type = 'checkbox';
        F.check = box;
        node.appendChild(box);
        node.appendChild(document.createTextNode(' ' + c.text));
        node.focusable = box;
      } else if (c.id === F.linkId) {
        node = F.element('a', 'link', c.text);
        node.href = F.address;
        node.target = '_blank';
        node.rel = 'noopener';
      } else {
        node = F.element('span', 'text', c.text);
      }
      node.classList.add(c.align === F.ALIGN_CENTRE ? 'centred' : 'left');
      node.dataset.control = String(c.id);
      var focusable = node.focusable || node;
      if (c.tabStop) focusable.tabIndex = c.order + 1;
      return node;
    },

    // The rows of `box` into `into`; neighbouring group boxes share a grid.
    fill: function(box, into) {
      var F = GrottixForm, grid = null;
      F.rowsOf(box).forEach(function(row) {
        if (row[0].kind === F.KIND_GROUP_BOX) {
          if (!box) {  // the outermost group box frames everything, as on the dialog
            into.appendChild(F.group(row[0]));
            return;
          }
          if (!grid) grid = into.appendChild(F.element('div', 'groups'));
          grid.appendChild(F.group(row[0]));
          return;
        }
        grid = null;
        var line = into.appendChild(F.element('div', 'row'));
        var label = null;
        row.forEach(function(c) {
          var node = F.make(c);
          if (c.kind === F.KIND_TEXT && c.id !== F.linkId && row.length > 1) label = node;
          else if (label && node.tagName === 'SELECT') {
            var text = label;
            label = F.element('label', text.className, text.textContent);
            node.id = 'options-' + c.id;
            label.htmlFor = node.id;
            line.replaceChild(label, text);
            label = null;
          }
          line.appendChild(node);
        });
        if (row.length === 1) line.classList.add('single');
      });
    },

    group: function(box) {
      var set = GrottixForm.element('fieldset');
      set.appendChild(GrottixForm.element('legend', '', box.text));
      GrottixForm.fill(box, set);
      return set;
    },

    answer: function(selections, trainerCheck) {
      return new Promise(function(settle) { GrottixForm.settle = function(confirmed) {
        GrottixForm.listOrder.forEach(function(id, i) {
          var list = GrottixForm.listById[id];
          HEAP32[(selections >> 2) + i] = list ? list.selectedIndex : -1;
        });
        HEAP32[trainerCheck >> 2] = GrottixForm.check && GrottixForm.check.checked ? 1 : 0;
        var place = document.getElementById('options');
        if (place) place.replaceChildren();
        document.body.classList.remove('choosing');
        GrottixForm.settle = null;
        settle(confirmed ? 1 : 0);
      }; });
    },
  },

  WebFormBegin__deps: ['$GrottixForm'],
  WebFormBegin: function(caption, address, linkId) {
    GrottixForm.caption = UTF8ToString(caption);
    GrottixForm.address = UTF8ToString(address);
    GrottixForm.linkId = linkId;
    GrottixForm.controls = [];
    GrottixForm.items = {};
    GrottixForm.listOrder = [];
    GrottixForm.listById = {};
    GrottixForm.check = null;
  },

  WebFormControl__deps: ['$GrottixForm'],
  WebFormControl: function(order, id, kind, x, y, width, height, text, align, tabStop) {
    GrottixForm.controls.push({order: order, id: id, kind: kind, x: x, y: y, width: width, height: height,
                               text: UTF8ToString(text), align: align, tabStop: tabStop});
  },

  WebFormListItem__deps: ['$GrottixForm'],
  WebFormListItem: function(id, index, text) {
    if (!GrottixForm.items[id]) {
      GrottixForm.items[id] = [];
      GrottixForm.listOrder.push(id);
    }
    GrottixForm.items[id][index] = UTF8ToString(text);
  },

  // The form with each list's selection (-1: none) and the check box.
  WebFormShow__deps: ['$GrottixForm'],
  WebFormShow: function(selections, listCount, trainerCheck) {
    var F = GrottixForm;
    F.findParents();
    var form = F.element('form', 'dialog');
    form.setAttribute('aria-label', F.caption);
    var title = form.appendChild(F.element('div', 'caption'));
    title.appendChild(F.element('span', '', F.caption));
    var close = title.appendChild(F.element('button', 'close', '\u00d7'));
    close.type = 'button';
    close.title = 'Close';
    close.setAttribute('aria-label', 'Close');
    close.addEventListener('click', function() { if (F.settle) F.settle(false); });
    F.fill(null, form);
    for (var i = 0; i < listCount && i < F.listOrder.length; i++) {
      var list = F.listById[F.listOrder[i]];
      if (list) list.selectedIndex = HEAP32[(selections >> 2) + i];
    }
    if (F.check) F.check.checked = trainerCheck !== 0;
    form.addEventListener('submit', function(event) {
      event.preventDefault();
      if (F.settle) F.settle(true);
    });
    form.addEventListener('keydown', function(event) {
      if (event.key === 'Enter' && event.target !== close && event.target.tagName !== 'A') {
        event.preventDefault();
        if (F.settle) F.settle(true);
      } else if (event.key === 'Escape') {
        event.preventDefault();  // the dialog stays open
      }
    });
    var place = document.getElementById('options');
    place.replaceChildren(form);
    document.body.classList.add('choosing');
    var confirm = form.querySelector('button.confirm');
    if (confirm) confirm.focus();
  },
});
