// Drawing stand-in for the part of the Google Maps JavaScript API that the map
// page uses, for the help pictures only (the map service cannot be reached
// when they are made). It draws what the page asks for - the track line, the
// start and end markers, the heading arrow and the follow button - over a
// plain map ground with the road the track runs on, in web-mercator pixels at
// the page's zoom. No streets, names or tiles: those come from the service.
(function () {
    'use strict';

    var TILE = 256;
    var maps = [];

    function worldPoint(latLng, zoom) {
        var s = Math.sin(latLng.lat() * Math.PI / 180);
        s = Math.min(Math.max(s, -0.9999), 0.9999);
        var scale = TILE * Math.pow(2, zoom);
        return {
            x: scale * (0.5 + latLng.lng() / 360),
            y: scale * (0.5 - Math.log((1 + s) / (1 - s)) / (4 * Math.PI))
        };
    }

    function LatLng(lat, lng) {
        this.latValue = Number(lat);
        this.lngValue = Number(lng);
    }
    LatLng.prototype.lat = function () {
        return this.latValue;
    };
    LatLng.prototype.lng = function () {
        return this.lngValue;
    };

    function toLatLng(pos) {
        if (pos instanceof LatLng)
            return pos;
        return new LatLng(pos.lat, pos.lng);
    }

    function LatLngBounds() {
        this.points = [];
    }
    LatLngBounds.prototype.extend = function (pos) {
        this.points.push(toLatLng(pos));
        return this;
    };
    LatLngBounds.prototype.getCenter = function () {
        if (!this.points.length)
            return new LatLng(0, 0);
        var lat = 0, lng = 0;
        var minLat = Infinity, maxLat = -Infinity, minLng = Infinity, maxLng = -Infinity;
        this.points.forEach(function (p) {
            minLat = Math.min(minLat, p.lat());
            maxLat = Math.max(maxLat, p.lat());
            minLng = Math.min(minLng, p.lng());
            maxLng = Math.max(maxLng, p.lng());
        });
        lat = (minLat + maxLat) / 2;
        lng = (minLng + maxLng) / 2;
        return new LatLng(lat, lng);
    };

    function MVCArray(items, owner) {
        this.items = (items || []).map(toLatLng);
        this.owner = owner;
    }
    MVCArray.prototype.push = function (pos) {
        var n = this.items.push(toLatLng(pos));
        redrawAll();
        return n;
    };
    MVCArray.prototype.pop = function () {
        var p = this.items.pop();
        redrawAll();
        return p;
    };
    MVCArray.prototype.getLength = function () {
        return this.items.length;
    };
    MVCArray.prototype.getAt = function (i) {
        return this.items[i];
    };

    var listeners = [];
    function fire(target, name) {
        listeners.forEach(function (l) {
            if (l.target === target && l.name === name)
                l.handler();
        });
    }

    function Map(element, options) {
        this.element = element;
        this.center = toLatLng(options.center);
        this.zoom = options.zoom;
        this.overlays = [];
        element.innerHTML = '';
        element.style.position = 'relative';
        element.style.overflow = 'hidden';
        this.canvas = document.createElement('canvas');
        this.canvas.style.position = 'absolute';
        this.canvas.style.left = '0';
        this.canvas.style.top = '0';
        element.appendChild(this.canvas);
        var corner = document.createElement('div');
        corner.style.position = 'absolute';
        corner.style.left = '0';
        corner.style.bottom = '15px';
        element.appendChild(corner);
        this.controls = {};
        this.controls[ControlPosition.LEFT_BOTTOM] = {
            push: function (control) {
                corner.appendChild(control);
            }
        };
        maps.push(this);
        this.redraw();
    }
    Map.prototype.setCenter = function (pos) {
        this.center = toLatLng(pos);
        this.redraw();
    };
    Map.prototype.getCenter = function () {
        return this.center;
    };
    Map.prototype.setZoom = function (zoom) {
        var changed = zoom !== this.zoom;
        this.zoom = zoom;
        if (changed)
            fire(this, 'zoom_changed');
        this.redraw();
    };
    Map.prototype.getZoom = function () {
        return this.zoom;
    };
    Map.prototype.fitBounds = function (bounds) {
        this.setCenter(bounds.getCenter());
    };
    Map.prototype.panToBounds = function () {};
    Map.prototype.redraw = function () {
        var self = this;
        if (self.pending)
            return;
        self.pending = true;
        setTimeout(function () {
            self.pending = false;
            self.paint();
        }, 0);
    };

    function redrawAll() {
        maps.forEach(function (m) {
            m.redraw();
        });
    }

    // Screen point of a position on this map.
    Map.prototype.toScreen = function (pos) {
        var c = worldPoint(this.center, this.zoom);
        var p = worldPoint(toLatLng(pos), this.zoom);
        return {x: p.x - c.x + this.canvas.width / 2, y: p.y - c.y + this.canvas.height / 2};
    };

    Map.prototype.paint = function () {
        var w = this.element.clientWidth || window.innerWidth;
        var h = this.element.clientHeight || window.innerHeight;
        var canvas = this.canvas;
        if (canvas.width !== w || canvas.height !== h) {
            canvas.width = w;
            canvas.height = h;
        }
        var g = canvas.getContext('2d');
        g.fillStyle = '#e9e7e1';
        g.fillRect(0, 0, w, h);

        // A faint grid fixed to the ground, so the map visibly moves with the car.
        var c = worldPoint(this.center, this.zoom);
        var step = 96;
        g.strokeStyle = '#dedad1';
        g.lineWidth = 1;
        g.beginPath();
        for (var x = -((c.x - w / 2) % step); x < w; x += step) {
            g.moveTo(Math.round(x) + 0.5, 0);
            g.lineTo(Math.round(x) + 0.5, h);
        }
        for (var y = -((c.y - h / 2) % step); y < h; y += step) {
            g.moveTo(0, Math.round(y) + 0.5);
            g.lineTo(w, Math.round(y) + 0.5);
        }
        g.stroke();

        var self = this;
        var lines = this.overlays.filter(function (o) {
            return o instanceof Polyline;
        });
        var markers = this.overlays.filter(function (o) {
            return o instanceof Marker;
        });
        // The road under every drawn track.
        lines.forEach(function (line) {
            if (line.strokeOpacity >= 0.01 && line.strokeWeight > 0)
                self.strokePath(g, line.path.items, '#c9c4b8', 16);
        });
        lines.forEach(function (line) {
            if (line.strokeOpacity >= 0.01 && line.strokeWeight > 0)
                self.strokePath(g, line.path.items, '#ffffff', 13);
        });
        lines.forEach(function (line) {
            if (line.strokeOpacity >= 0.01 && line.strokeWeight > 0)
                self.strokePath(g, line.path.items, line.strokeColor, line.strokeWeight + 1);
        });
        lines.forEach(function (line) {
            (line.icons || []).forEach(function (icon) {
                self.drawLineIcon(g, line.path.items, icon);
            });
        });
        markers.forEach(function (marker) {
            self.drawMarker(g, marker);
        });
    };

    Map.prototype.strokePath = function (g, points, colour, width) {
        if (points.length < 2)
            return;
        g.strokeStyle = colour;
        g.lineWidth = width;
        g.lineJoin = 'round';
        g.lineCap = 'round';
        g.beginPath();
        for (var i = 0; i < points.length; ++i) {
            var p = this.toScreen(points[i]);
            if (i === 0)
                g.moveTo(p.x, p.y);
            else
                g.lineTo(p.x, p.y);
        }
        g.stroke();
    };

    Map.prototype.drawSymbol = function (g, symbol, at, rotation) {
        var scale = symbol.scale || 1;
        var anchor = symbol.anchor || {x: 0, y: 0};
        g.save();
        g.translate(at.x, at.y);
        g.rotate((rotation || 0) * Math.PI / 180);
        g.scale(scale, scale);
        g.translate(-anchor.x, -anchor.y);
        // A closed arrowhead pointing forward (up before rotation).
        g.beginPath();
        g.moveTo(0, -3);
        g.lineTo(2.4, 2.6);
        g.lineTo(0, 1.4);
        g.lineTo(-2.4, 2.6);
        g.closePath();
        g.globalAlpha = symbol.fillOpacity === undefined ? 1 : symbol.fillOpacity;
        g.fillStyle = symbol.fillColor || '#000000';
        g.fill();
        g.globalAlpha = 1;
        g.lineWidth = (symbol.strokeWeight || 1) / scale;
        g.strokeStyle = symbol.strokeColor || g.fillStyle;
        g.lineJoin = 'round';
        g.stroke();
        g.restore();
    };

    Map.prototype.drawLineIcon = function (g, points, icon) {
        if (points.length < 2)
            return;
        var a = this.toScreen(points[0]);
        var b = this.toScreen(points[points.length - 1]);
        var t = parseFloat(icon.offset || '0') / 100;
        var at = {x: a.x + (b.x - a.x) * t, y: a.y + (b.y - a.y) * t};
        var heading = Math.atan2(b.x - a.x, -(b.y - a.y)) * 180 / Math.PI;
        this.drawSymbol(g, icon.icon, at, heading);
    };

    Map.prototype.drawMarker = function (g, marker) {
        var at = this.toScreen(marker.position);
        var icon = marker.icon;
        if (icon && icon.path !== undefined) {
            this.drawSymbol(g, icon, at, icon.rotation);
            return;
        }
        if (!icon || !icon.url)
            return;
        var self = this;
        var image = marker.image;
        if (!image || image.src.indexOf(icon.url) < 0) {
            image = marker.image = new Image();
            image.onload = function () {
                self.redraw();
            };
            image.src = icon.url;
            return;
        }
        if (!image.complete)
            return;
        var w = icon.scaledSize ? icon.scaledSize.width : image.width;
        var h = icon.scaledSize ? icon.scaledSize.height : image.height;
        g.drawImage(image, at.x - w / 2, at.y - h, w, h);
    };

    function Overlay() {}
    Overlay.prototype.setMap = function (map) {
        if (this.map)
            this.map.overlays = this.map.overlays.filter(function (o) {
                return o !== this;
            }, this);
        this.map = map || null;
        if (this.map) {
            this.map.overlays.push(this);
            this.map.redraw();
        }
        redrawAll();
    };
    Overlay.prototype.get = function (key) {
        return this[key];
    };
    Overlay.prototype.set = function (key, value) {
        this[key] = value;
        redrawAll();
    };

    function Marker(options) {
        this.position = toLatLng(options.position);
        this.icon = options.icon;
        this.map = null;
        this.setMap(options.map);
    }
    Marker.prototype = Object.create(Overlay.prototype);
    Marker.prototype.setPosition = function (pos) {
        this.position = toLatLng(pos);
        redrawAll();
    };
    Marker.prototype.getPosition = function () {
        return this.position;
    };
    Marker.prototype.setIcon = function (icon) {
        this.icon = icon;
        redrawAll();
    };

    function Polyline(options) {
        this.path = new MVCArray(options.path, this);
        this.strokeColor = options.strokeColor;
        this.strokeOpacity = options.strokeOpacity;
        this.strokeWeight = options.strokeWeight;
        this.icons = options.icons;
        this.map = null;
        this.setMap(options.map);
    }
    Polyline.prototype = Object.create(Overlay.prototype);
    Polyline.prototype.getPath = function () {
        return this.path;
    };

    function Point(x, y) {
        this.x = x;
        this.y = y;
    }

    function Size(width, height) {
        this.width = width;
        this.height = height;
    }

    var ControlPosition = {LEFT_BOTTOM: 6, LEFT: 5};

    window.google = {
        maps: {
            LatLng: LatLng,
            LatLngBounds: LatLngBounds,
            MVCArray: MVCArray,
            Map: Map,
            Marker: Marker,
            Polyline: Polyline,
            Point: Point,
            Size: Size,
            ControlPosition: ControlPosition,
            MapTypeId: {ROADMAP: 'roadmap'},
            SymbolPath: {FORWARD_CLOSED_ARROW: 2},
            Animation: {BOUNCE: 1},
            event: {
                addListener: function (target, name, handler) {
                    listeners.push({target: target, name: name, handler: handler});
                }
            }
        }
    };

    window.addEventListener('resize', redrawAll);

    // Where the pictures' numbered marks go: page pixels of the heading arrow,
    // the start marker's head, a point of the drawn track and the follow
    // button.
    window.helpPictureMarks = function () {
        var map = maps[maps.length - 1];
        var marks = {};
        if (!map)
            return marks;
        var w = map.canvas.width, h = map.canvas.height;
        var inside = function (p) {
            return p.x > 20 && p.y > 20 && p.x < w - 20 && p.y < h - 20;
        };
        var arrowAt = null;
        map.overlays.forEach(function (o) {
            if (o instanceof Polyline && o.icons && o.icons.length && o.path.items.length >= 2) {
                var a = map.toScreen(o.path.items[0]), b = map.toScreen(o.path.items[o.path.items.length - 1]);
                var t = parseFloat(o.icons[0].offset || '0') / 100;
                arrowAt = {x: a.x + (b.x - a.x) * t, y: a.y + (b.y - a.y) * t};
            }
        });
        if (!arrowAt && window.arrow && window.arrow.map)
            arrowAt = map.toScreen(window.arrow.position);
        if (arrowAt)
            marks.arrow = arrowAt;
        if (window.markerStart && window.markerStart.map) {
            var s = map.toScreen(window.markerStart.position);
            if (inside(s))
                marks.start = {x: s.x, y: s.y - 26};
        }
        if (window.markerEnd && window.markerEnd.map) {
            var e = map.toScreen(window.markerEnd.position);
            if (inside(e))
                marks.end = {x: e.x, y: e.y - 26};
        }
        var best = null;
        map.overlays.forEach(function (o) {
            if (!(o instanceof Polyline) || o.strokeOpacity < 0.01)
                return;
            o.path.items.forEach(function (item) {
                var p = map.toScreen(item);
                if (!inside(p) || !arrowAt)
                    return;
                var d = Math.hypot(p.x - arrowAt.x, p.y - arrowAt.y);
                if (d > 90 && (!best || d < best.d))
                    best = {x: p.x, y: p.y, d: d};
            });
        });
        if (best)
            marks.track = {x: best.x, y: best.y};
        var control = map.element.querySelector('customButton');
        if (control) {
            var r = control.getBoundingClientRect();
            marks.follow = {x: r.left + r.width / 2, y: r.top + r.height / 2};
        }
        return marks;
    };

    var script = document.currentScript;
    var match = script && /[?&]callback=([A-Za-z_$][\w$]*)/.exec(script.src);
    if (match && typeof window[match[1]] === 'function')
        window[match[1]]();
})();
