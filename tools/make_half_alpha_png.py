#!/usr/bin/env python3
"""Writes tests/fixtures/half_alpha.png: a 320x240 RGBA picture for the tests of pictures with an alpha channel.

Red grows to the right, green downwards, blue in 20-pixel squares; alpha is 0 from x 304 on, 255 in the top
ten rows and 128 (half) elsewhere. Only the IHDR, IDAT and IEND chunks, so the file holds nothing else."""
import struct
import sys
import zlib

WIDTH, HEIGHT = 320, 240


def pixel(x, y):
    red = x * 255 // (WIDTH - 1)
    green = y * 255 // (HEIGHT - 1)
    blue = 255 if (x // 20 + y // 20) % 2 else 0
    alpha = 0 if x >= 304 else 255 if y < 10 else 128
    return bytes((red, green, blue, alpha))


def chunk(kind, data):
    return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))


def main(path):
    rows = bytearray()
    for y in range(HEIGHT):
        row = b''.join(pixel(x, y) for x in range(WIDTH))
        # Filter 1 (Sub): each byte less the byte of the pixel to its left, so the gradients compress.
        filtered = bytes((row[i] - (row[i - 4] if i >= 4 else 0)) & 0xFF for i in range(len(row)))
        rows += b'\x01' + filtered
    header = struct.pack('>IIBBBBB', WIDTH, HEIGHT, 8, 6, 0, 0, 0)  # 8 bits per channel, RGBA
    with open(path, 'wb') as out:
        out.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(bytes(rows), 9))
                  + chunk(b'IEND', b''))


if __name__ == '__main__':
    main(sys.argv[1] if len(sys.argv) > 1 else 'tests/fixtures/half_alpha.png')
