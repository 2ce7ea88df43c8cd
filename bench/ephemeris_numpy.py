#!/usr/bin/env python3
"""The ephemeris model of `macularium-cli ephemeris --batch` evaluated with numpy over all instants
at once: the floor the batch is measured against. Reads "YYYY-MM-DD HH:MM" lines and prints JD, P,
B0, L0 (degrees) and the rotation number the same way. B0 takes numpy's arc sine rather than the
bisection, and the rotation number the whole turns of the continued L0 without the corrections
near the quarters, so its figures may differ from the program's in the last digits."""
import sys

import numpy as np

text = sys.stdin.read()
lines = text.split("\n")[:-1] if text.endswith("\n") else text.split("\n")
fields = np.array(text.replace("-", " ").replace(":", " ").split(), dtype=np.int64).reshape(-1, 5)
year, month, day, hour, minute = fields.T

# Julian date as the calendar module forms it (Gregorian days added to the Julian formula).
before_march = month <= 2
janfeb = np.trunc((month + 9) / 12)
centuries = np.floor_divide(np.where(before_march, year - 1, year), 100)
gregorian = 2 - centuries + np.floor_divide(centuries, 4) + 13
jd = (367 * year - np.trunc(7 * (year + janfeb) / 4) + np.trunc(275 * month / 9) + day + gregorian
      + (hour * 60 + minute) / 1440 + 1721013.5)


def orientation(j):
    d = j - 2451545.0
    mean_longitude = 0.9856474 * d + 280.4664485
    mean_anomaly = np.radians(0.9856003 * d + 357.5277233)
    ecliptic = mean_longitude + 1.915 * np.sin(mean_anomaly) + 0.02 * np.sin(2 * mean_anomaly)
    node = (j - 2396757.5) * 0.013958 / 365.25 + 73.667
    from_node = np.radians(ecliptic - node)
    b0 = np.arcsin(0.126199 * np.sin(from_node))
    p = np.arctan(-0.4348124 * np.cos(np.radians(ecliptic))) + np.arctan(-0.12721661 * np.cos(from_node))
    eta = np.arctan(0.9920049 * np.tan(from_node))
    a = np.fmod(ecliptic - node + 180.0, 360.0)
    a = np.where(a < 0, a + 360.0, a)
    e = np.degrees(eta) + np.where(eta < 0, 360.0, 0.0)
    eta = np.where(np.abs(e - a) > 180.0, eta + np.pi, eta)
    unreduced = eta - np.radians((j - 2398220.0) * 14.18439716)
    turns = np.floor(unreduced / (2 * np.pi))
    l0 = unreduced - 2 * np.pi * turns
    turns += np.rint((from_node + np.pi - eta) / (2 * np.pi))
    return b0, p, l0, turns


b0, p, l0, turns = orientation(jd)
first = 2450846.0 + (jd - np.trunc(jd))
last = np.where(first <= jd, first + np.floor(np.abs(jd - first)), first - np.floor(np.abs(jd - first)))
rotation = 1932 + orientation(first)[3] - orientation(last)[3]
table = np.column_stack([jd, np.degrees(p), np.degrees(b0), np.degrees(l0), rotation])
rows = ["%s %.5f %.4f %.4f %.4f %d" % (line, *row) for line, row in zip(lines, table.tolist())]
sys.stdout.write("\n".join(rows) + "\n")
