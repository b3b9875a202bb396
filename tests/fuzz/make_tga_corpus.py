#!/usr/bin/env python3
"""Writes the seed files of the TGA reader fuzz target into tga_corpus/."""
import os
import struct

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "tga_corpus")


def header(image_type, bits, width, height, descriptor=0x20, map_type=0,
           map_first=0, map_length=0, map_bits=0, id_length=0):
    return struct.pack("<BBBHHBHHHHBB", id_length, map_type, image_type, map_first,
                       map_length, map_bits, 0, 0, width, height, bits, descriptor)


def put(name, data):
    with open(os.path.join(HERE, name), "wb") as out:
        out.write(data)


def main():
    os.makedirs(HERE, exist_ok=True)
    put("raw24_bottom.tga", header(2, 24, 2, 2, 0) + bytes(range(1, 13)))
    put("rle24_top.tga", header(10, 24, 5, 1) + bytes([0x82, 1, 2, 3, 0x01, 4, 5, 6, 7, 8, 9]))
    put("raw16.tga", header(2, 16, 2, 1) + bytes([0x34, 0x12, 0xFF, 0x7F]))
    put("rle16.tga", header(10, 16, 3, 2, 0) + bytes([0x82, 1, 2, 0x02, 3, 4, 5, 6, 7, 8]))
    put("grey_raw.tga", header(3, 8, 3, 2) + bytes([9, 8, 7, 6, 5, 4]))
    put("grey_rle.tga", header(11, 8, 4, 2, 0) + bytes([0x83, 7, 0x00, 1, 0x82, 2]))
    palette = bytes((i * 7) % 256 for i in range(768))
    put("mapped_rle.tga", header(9, 8, 3, 1, 0x20, 1, 0, 256, 24) + palette + bytes([0x82, 5]))
    put("mapped_short_map.tga", header(1, 8, 2, 2, 0, 1, 1, 2, 24) + bytes(range(6)) +
        bytes([1, 2, 2, 1]))
    put("with_id.tga", header(2, 24, 1, 1, 0x20, 0, 0, 0, 0, 3) + b"abc" + bytes([1, 2, 3]))


if __name__ == "__main__":
    main()
