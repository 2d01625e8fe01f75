#!/usr/bin/env python3
"""Packs the generated assets for the web page: the same tree, smaller to download.

  pack_assets.py ASSETS OUT TEXT_SOURCE...

The Japanese font is cut to the characters our texts use (every non-ASCII character in the
TEXT_SOURCE files, ASCII, and the kana and CJK punctuation blocks a typed name may need);
every PNG's image data is deflated again at the strongest level (the pixels are unchanged).
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

JAPANESE_FONT = os.path.join('Fonts', 'VL-PGothic-Regular.ttf')
# Kept whole: CJK symbols and punctuation, hiragana, katakana, half- and full-width forms.
KEPT_RANGES = '20-7E,A0-FF,3000-30FF,FF00-FFEF'
# The generator's file list and picture index, whose byte sizes the deflating below changes:
# without them the game walks the folders for its asset index and reads each PNG's header.
SKIPPED = {'manifest.txt', 'pictures.txt'}


def used_characters(paths):
    chars = set()
    for path in paths:
        with open(path, encoding='utf-8', errors='ignore') as f:
            chars.update(c for c in f.read() if ord(c) > 0x7e)
    return ''.join(sorted(chars))


def subset_font(src, dst, text):
    with tempfile.NamedTemporaryFile('w', encoding='utf-8', suffix='.txt', delete=False) as f:
        f.write(text)
        text_file = f.name
    try:
        subprocess.run(['hb-subset', '--font-file=' + src, '--text-file=' + text_file,
                        '--unicodes=' + KEPT_RANGES, '--output-file=' + dst], check=True)
    finally:
        os.unlink(text_file)


def chunk(kind, data):
    body = kind + data
    return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body) & 0xffffffff)


def recompress_png(src, dst):
    data = open(src, 'rb').read()
    pos, chunks, idat = 8, [], b''
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b'IDAT':
            # One chunk of image data, where the first one was: what must come before the
            # pixels (PLTE, bKGD, tRNS...) stays before them.
            if not idat:
                chunks.append((b'IDAT', None))
            idat += body
        elif kind != b'IEND':
            chunks.append((kind, body))
    # The rows and their filters stay as they are; only the deflate stream is made smaller.
    packed = zlib.compress(zlib.decompress(idat), 9)
    out = bytearray(data[:8])
    for kind, body in chunks:
        out += chunk(kind, packed if body is None else body)
    out += chunk(b'IEND', b'')
    # Kept only when smaller: some pictures are already as small as deflate makes them.
    if len(out) < len(data):
        open(dst, 'wb').write(out)
    else:
        shutil.copyfile(src, dst)


def main():
    assets, out, sources = sys.argv[1], sys.argv[2], sys.argv[3:]
    text = used_characters(sources)
    jobs = []
    for root, _, files in os.walk(assets):
        for name in files:
            rel = os.path.relpath(os.path.join(root, name), assets)
            if rel in SKIPPED:
                continue
            dst = os.path.join(out, rel)
            os.makedirs(os.path.dirname(dst), exist_ok=True)
            src = os.path.join(assets, rel)
            # Unchanged sources keep their packed copy from the last run of this same packer.
            if os.path.exists(dst) and os.path.getmtime(dst) >= max(
                    os.path.getmtime(src), os.path.getmtime(__file__)) and rel != JAPANESE_FONT:
                continue
            if rel == JAPANESE_FONT:
                subset_font(src, dst, text)
            elif name.endswith('.png'):
                jobs.append((src, dst))
            else:
                shutil.copyfile(src, dst)
    if jobs:
        from concurrent.futures import ProcessPoolExecutor
        with ProcessPoolExecutor(max_workers=4) as pool:
            list(pool.map(recompress_png, *zip(*jobs)))


if __name__ == '__main__':
    main()
