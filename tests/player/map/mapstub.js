// Local stand-in for the part of the Google Maps JavaScript API that the map page
// uses. It draws nothing: every call is appended to mapsStub.calls and the objects
// keep their state in plain fields that tests read back.
(function () {
    'use strict';
    var stub = {calls: [], maps: [], markers: [], polylines: []};
    window.mapsStub = stub;

    function record(name) {
        stub.calls.push(name);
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

    function MVCArray(items) {
        this.items = (items || []).map(toLatLng);
    }
    MVCArray.prototype.push = function (pos) {
        record('MVCArray.push');
        return this.items.push(toLatLng(pos));
    };
    MVCArray.prototype.pop = function () {
        record('MVCArray.pop');
        return this.items.pop();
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
        record('Map');
        this.element = element;
        this.center = toLatLng(options.center);
        this.zoom = options.zoom;
        this.mapTypeId = options.mapTypeId;
        this.styles = options.styles;
        this.controls = {};
        this.controls[ControlPosition.LEFT_BOTTOM] = [];
        stub.maps.push(this);
    }
    Map.prototype.setCenter = function (pos) {
        record('Map.setCenter');
        this.center = toLatLng(pos);
    };
    Map.prototype.setZoom = function (zoom) {
        record('Map.setZoom');
        var changed = zoom !== this.zoom;
        this.zoom = zoom;
        if (changed)
            fire(this, 'zoom_changed');
    };
    Map.prototype.getZoom = function () {
        return this.zoom;
    };
    // A fixed zoom stands for "whatever zoom fits the box".
    Map.prototype.fitBounds = function (box) {
        record('Map.fitBounds');
        this.center = box.getCenter();
        this.setZoom(21);
    };
    Map.prototype.panToBounds = function (box) {
        record('Map.panToBounds');
        this.center = box.getCenter();
    };

    function Marker(options) {
        record('Marker');
        this.position = toLatLng(options.position);
        this.map = options.map || null;
        this.icon = options.icon;
        this.animation = options.animation === undefined ? null : options.animation;
        stub.markers.push(this);
    }
    Marker.prototype.setPosition = function (pos) {
        record('Marker.setPosition');
        this.position = toLatLng(pos);
    };
    Marker.prototype.getPosition = function () {
        return this.position;
    };
    Marker.prototype.setIcon = function (icon) {
        record('Marker.setIcon');
        this.icon = icon;
    };
    Marker.prototype.setMap = function (map) {
        record('Marker.setMap');
        this.map = map || null;
    };

    function Polyline(options) {
        record('Polyline');
        this.path = new MVCArray(options.path);
        this.map = options.map || null;
        this.options = options;
        this.icons = options.icons;
        this.offsets = [];
        stub.polylines.push(this);
    }
    Polyline.prototype.setMap = function (map) {
        record('Polyline.setMap');
        this.map = map || null;
    };
    Polyline.prototype.getPath = function () {
        return this.path;
    };
    Polyline.prototype.setPath = function (path) {
        record('Polyline.setPath');
        this.path = path instanceof MVCArray ? path : new MVCArray(path);
    };
    Polyline.prototype.get = function (key) {
        return key === 'icons' ? this.icons : undefined;
    };
    Polyline.prototype.set = function (key, value) {
        record('Polyline.set');
        if (key !== 'icons')
            return;
        this.icons = value;
        this.offsets.push(value[0].offset);
    };

    function LatLngBounds() {
        this.south = undefined;
    }
    LatLngBounds.prototype.extend = function (pos) {
        var p = toLatLng(pos);
        if (this.south === undefined) {
            this.south = this.north = p.lat();
            this.west = this.east = p.lng();
        } else {
            this.south = Math.min(this.south, p.lat());
            this.north = Math.max(this.north, p.lat());
            this.west = Math.min(this.west, p.lng());
            this.east = Math.max(this.east, p.lng());
        }
        return this;
    };
    LatLngBounds.prototype.getCenter = function () {
        return new LatLng((this.south + this.north) / 2, (this.west + this.east) / 2);
    };

    function Size(width, height) {
        this.width = width;
        this.height = height;
    }

    function Point(x, y) {
        this.x = x;
        this.y = y;
    }

    var ControlPosition = {LEFT_BOTTOM: 6};

    window.google = {
        maps: {
            Map: Map,
            Marker: Marker,
            Polyline: Polyline,
            LatLng: LatLng,
            LatLngBounds: LatLngBounds,
            Size: Size,
            Point: Point,
            MapTypeId: {ROADMAP: 'roadmap'},
            ControlPosition: ControlPosition,
            Animation: {BOUNCE: 1},
            SymbolPath: {FORWARD_CLOSED_ARROW: 2},
            event: {
                addListener: function (target, name, handler) {
                    record('event.addListener ' + name);
                    listeners.push({target: target, name: name, handler: handler});
                }
            }
        }
    };

    // Like the real loader: call the page's callback, with no argument, once loaded.
    var script = document.currentScript;
    stub.loaderAddress = script ? script.src : '';
    var match = /[?&]callback=([A-Za-z_$][\w$]*)/.exec(stub.loaderAddress);
    if (match) {
        setTimeout(function () {
            record('callback ' + match[1]);
            window[match[1]]();
        }, 0);
    }
})();
