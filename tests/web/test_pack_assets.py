"""The web packer's PNG recompression: the chunks keep their order around the image data (a
chunk that must come before it, such as bKGD, stays before it) and the pixels stay the same."""

import os
import struct
import sys
import tempfile
import unittest
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.join(HERE, "..", "..", "web"))
import pack_assets  # noqa: E402  (found through the path above)


def chunks(data):
    pos, out = 8, []
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        out.append((kind, data[pos + 8:pos + 8 + length]))
        pos += 12 + length
    return out


class RecompressedPng(unittest.TestCase):
    def test_keeps_the_chunk_order_and_the_pixels(self):
        width, height = 16, 8
        rows = b"".join(b"\0" + bytes((x * 16 + y) % 256 for x in range(width * 3))
                        for y in range(height))
        ihdr = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
        # Stored without compression, as two image data chunks, so the packer makes it smaller.
        raw = zlib.compress(rows, 0)
        source = (b"\x89PNG\r\n\x1a\n" + pack_assets.chunk(b"IHDR", ihdr) +
                  pack_assets.chunk(b"bKGD", b"\0\0\0\0\0\0") +
                  pack_assets.chunk(b"IDAT", raw[:40]) + pack_assets.chunk(b"IDAT", raw[40:]) +
                  pack_assets.chunk(b"tEXt", b"Comment\0after the pixels") +
                  pack_assets.chunk(b"IEND", b""))
        with tempfile.TemporaryDirectory() as folder:
            src, dst = os.path.join(folder, "in.png"), os.path.join(folder, "out.png")
            with open(src, "wb") as f:
                f.write(source)
            pack_assets.recompress_png(src, dst)
            with open(dst, "rb") as f:
                packed = f.read()
        self.assertLess(len(packed), len(source))
        self.assertEqual(packed[:8], source[:8])
        kinds = [kind for kind, _ in chunks(packed)]
        self.assertEqual(kinds, [b"IHDR", b"bKGD", b"IDAT", b"tEXt", b"IEND"])
        idat = b"".join(body for kind, body in chunks(packed) if kind == b"IDAT")
        self.assertEqual(zlib.decompress(idat), rows)


if __name__ == "__main__":
    unittest.main()
