#!/usr/bin/env python3
"""Writes sample.zor: three observing sessions in the current file generation, built field by
field from the record layout, for the command-line tests and for trying the program out."""
import math
import struct
import sys


def real48(value):
    if value == 0:
        return bytes(6)
    fraction, exponent = math.frexp(abs(value))
    mantissa = round(fraction * 2**40)  # 40 bits with the hidden one; halves to even
    if mantissa == 2**40:
        mantissa, exponent = 2**39, exponent + 1
    out = bytearray([exponent + 128]) + (mantissa & (2**39 - 1)).to_bytes(5, "little")
    if value < 0:
        out[5] |= 0x80
    return bytes(out)


def record(observer, day, month, year, hour, minute, groups, counts, radius=12.5, sidc=2, isp=3):
    name = observer.encode("cp1250")
    r = bytearray(b"ZOR5")
    r += bytes([len(groups), 0, len(name)]) + name + real48(radius)
    r += bytes([sidc, isp, isp, counts[0] & 0xFF])
    r += struct.pack("<9H", year, month, month, hour & 0xFFFF, day, year, hour & 0xFFFF, minute, minute)
    r += bytes([0, 0, 0, 0, 0, name[0] if name else 0])
    r += bytes(54)  # the orientations: the program computes them from the date and time
    for number, q_deg, vz_cm, spots, central in groups:
        q = real48(q_deg * math.pi / 180)
        r += struct.pack("<H", number) + q[:2] + q + real48(vz_cm / radius)
        r += struct.pack("<4h", spots, central, central, 0)
    gr, grfp, grf, efp, ef = counts
    isp_index = 255 if gr == 255 else gr + grfp + grf + efp + ef  # 255: not entered
    r += struct.pack("<12h", gr, grfp, grfp, grf, grf, efp, efp, ef, ef, isp_index, isp_index, 0)
    return bytes(r)


sessions = [
    record("Novák/Ondřejov", 12, 3, 1997, 9, 30,
           [(1, 45.0, 6.2, 5, 2), (2, 200.0, 9.8, 3, 0), (3, 310.5, 11.9, 1, 0)],
           (3, 4, 5, 0, 0)),
    record("Šťastná/Žďár", 13, 3, 1997, 10, 5, [(4, 30.0, 3.1, 8, 8)], (1, 6, 2, 0, 0)),
    record("unknow", 1, 0, 1998, -1, 45, [], (255, 255, 255, 255, 255), sidc=255, isp=1),
]
with open(sys.argv[1] if len(sys.argv) > 1 else "sample.zor", "wb") as f:
    f.write(b"".join(sessions))
