#!/usr/bin/env python3
"""Exit 0 when two generated asset folders hold the same manifest and the same bytes."""
import os
import sys


def main(a, b):
    ma = open(os.path.join(a, 'manifest.txt'), encoding='utf-8').read()
    mb = open(os.path.join(b, 'manifest.txt'), encoding='utf-8').read()
    if ma != mb:
        print('manifests differ')
        return 1
    bad = 0
    for line in ma.splitlines():
        rel = line.rsplit(' ', 1)[0]
        with open(os.path.join(a, rel), 'rb') as fa, open(os.path.join(b, rel), 'rb') as fb:
            if fa.read() != fb.read():
                print('differs:', rel)
                bad += 1
    print('%d files compared, %d differ' % (len(ma.splitlines()), bad))
    return 1 if bad else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1], sys.argv[2]))
