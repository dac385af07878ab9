#!/usr/bin/env python3
"""Writes LGPL.txt, the licence text that the about window shows: the GNU
Lesser General Public License version 2.1 as Debian ships it in its common
licences (package base-files) with its page breaks left out, followed by the zlib/libpng licence. Lines end
in CR LF, except the last, which has no line end.

Usage: make_licence.py [LGPL-2.1 source] [output]
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

ZLIB = """\
                          zlib/libpng License

This software is provided 'as-is', without any express or implied
warranty. In no event will the authors be held liable for any damages
arising from the use of this software.

Permission is granted to anyone to use this software for any purpose,
including commercial applications, and to alter it and redistribute it
freely, subject to the following restrictions:

1. The origin of this software must not be misrepresented; you must not
   claim that you wrote the original software. If you use this software
   in a product, an acknowledgment in the product documentation would be
   appreciated but is not required.

2. Altered source versions must be plainly marked as such, and must not be
   misrepresented as being the original software.

3. This notice may not be removed or altered from any source
   distribution."""


def main():
    source = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/common-licenses/LGPL-2.1"
    output = sys.argv[2] if len(sys.argv) > 2 else os.path.join(HERE, "LGPL.txt")
    with open(source, encoding="utf-8") as f:
        lgpl = f.read().rstrip("\n").split("\n")
    # The page breaks (form feeds) between the sections mean nothing on screen
    # and would show as boxes: they become empty lines.
    lines = [line.replace("\f", "") for line in lgpl] + ["", ""] + ZLIB.split("\n")
    with open(output, "wb") as f:
        f.write("\r\n".join(lines).encode("utf-8"))
    print("wrote %s: %d lines" % (output, len(lines)))


if __name__ == "__main__":
    main()
