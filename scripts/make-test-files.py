#!/usr/bin/env python3
"""Writes the data files the tests and the fuzz targets start from: tests/data/sample.zor and the
seed corpora in fuzz/corpus/.

Every data file is built field by field from the record layouts of the three generations, not by
our writer: the sample as the program would save it, the seeds also with what our writer never
produces (differing repeated fields, nonzero ignored bytes). Run it again after changing it and
commit the output; the output is the same on every run.
"""

import math
import pathlib
import struct

ROOT = pathlib.Path(__file__).resolve().parent.parent
SAMPLE = ROOT / "tests" / "data" / "sample.zor"
CORPUS = ROOT / "fuzz" / "corpus"


def cp1250(text):
    return text.encode("cp1250")


def real48(value):
    """The six-byte real: exponent biased by 129, 39-bit mantissa LSB first, sign in the top bit."""
    if value == 0:
        return bytes(6)
    fraction, exponent = math.frexp(abs(value))  # value = fraction * 2**exponent, fraction in [0.5, 1)
    mantissa = round((2 * fraction - 1) * 2**39)  # halves to even
    if mantissa == 2**39:  # rounded up to the next power of two
        mantissa, exponent = 0, exponent + 1
    raw = bytearray([exponent + 128]) + mantissa.to_bytes(5, "little")
    if value < 0:
        raw[5] |= 0x80
    return bytes(raw)


def six_low_bytes(value):
    """A double as the file stores an orientation value: its six lowest-order bytes."""
    return struct.pack("<d", value)[:6]


def u16(value):
    return struct.pack("<H", value & 0xFFFF)


# The parts that set the generations apart, as in core/record_layout.hpp: conditions, spot counts
# in the group blocks, Inter-Sol block. "" is the oldest generation, which has no signature.
PARTS = {
    "ZOR5": {"conditions": True, "spot_counts": True, "inter_sol": True},
    "ZOR4": {"conditions": True, "spot_counts": True, "inter_sol": False},
    "": {"conditions": False, "spot_counts": False, "inter_sol": False},
}

ORIENTATIONS = ((0.1, -0.05, 4.2), (0.11, -0.051, 4.1), (0.12, -0.052, 4.0))  # L0, B0, P
NO_ORIENTATIONS = ((0.0, 0.0, 0.0),) * 3


def record(generation, name, groups, *, radius=12.5, sidc=3, isp=2, day=12, month=3, year=1997,
           hour=9, minute=30, zone=1, counts=(2, 3, 2, 1, 1, 9), orientations=ORIENTATIONS,
           ignored=(0x5A, 0x77), other=None):
    """One record; generation is "ZOR5", "ZOR4" or "" (unmarked). groups: (number, q in radians,
    vz as a fraction of the radius, spots, central). counts: gr, grfp, grf, efp, ef, ISP index.
    ignored: the byte after the group count and the one after the conditions. other: values for
    the copies the reader skips (None: the same as the last copy)."""
    name_bytes = cp1250(name)
    o = other or {}
    parts = PARTS[generation]
    out = bytearray(generation.encode("ascii"))
    out += bytes([len(groups), ignored[0], len(name_bytes)]) + name_bytes
    out += real48(radius)
    if parts["conditions"]:
        out += bytes([sidc, o.get("isp", isp), isp, ignored[1]])  # ISP twice, gr's low byte
    out += u16(o.get("year", year)) + u16(o.get("month", month)) + u16(month)
    out += u16(o.get("hour", hour)) + u16(day) + u16(year)  # hour, day, year again
    out += u16(hour) + u16(o.get("minute", minute)) + u16(minute)  # hour again, minute twice
    summer = 0
    out += bytes([o.get("zone", zone), o.get("summer", summer), zone, o.get("summer", summer),
                  summer])
    out += name_bytes[:1] or b"\0"
    for triple in orientations:
        out += b"".join(six_low_bytes(v) for v in triple)
    for number, q, vz, spots, central in groups:
        out += u16(number) + real48(q)[:2] + real48(q) + real48(vz)
        if parts["spot_counts"]:
            out += u16(spots) + u16(o.get("central", central)) + u16(central) + u16(0)
    if parts["inter_sol"]:
        gr, grfp, grf, efp, ef, isp_index = counts
        for first, second in ((gr, grfp), (grfp, grf), (grf, efp), (efp, ef), (ef, isp_index),
                              (isp_index, 0)):
            out += u16(first) + u16(second)
    return bytes(out)


def saved_session(observer, day, month, year, hour, minute, groups, counts, sidc=2, isp=3):
    """A "ZOR5" record as the program saves a session entered by hand: groups as (number, Q in
    degrees, VZ in cm, spots, central), counts gr, grfp, grf, efp, ef (255: not entered), the
    orientation left for the program to compute, the ignored bytes as the writer fills them."""
    radius = 12.5
    measured = [(number, q * math.pi / 180, vz / radius, spots, central)
                for number, q, vz, spots, central in groups]
    isp_index = 255 if counts[0] == 255 else sum(counts)
    return record("ZOR5", observer, measured, radius=radius, sidc=sidc, isp=isp, day=day,
                  month=month, year=year, hour=hour, minute=minute, zone=0,
                  counts=(*counts, isp_index), orientations=NO_ORIENTATIONS,
                  ignored=(0, counts[0] & 0xFF))


def sample():
    """Three observing sessions, for the command-line tests and for trying the program out."""
    return b"".join([
        saved_session("Novák/Ondřejov", 12, 3, 1997, 9, 30,
                      [(1, 45.0, 6.2, 5, 2), (2, 200.0, 9.8, 3, 0), (3, 310.5, 11.9, 1, 0)],
                      (3, 4, 5, 0, 0)),
        saved_session("Šťastná/Žďár", 13, 3, 1997, 10, 5, [(4, 30.0, 3.1, 8, 8)], (1, 6, 2, 0, 0)),
        saved_session("unknow", 1, 0, 1998, -1, 45, [], (255, 255, 255, 255, 255), sidc=255, isp=1),
    ])


GROUPS = [(101, 0.5, 0.25, 5, 1), (102, 3.0, 0.9, 12, 0), (103, -1.0, 0.0, 1, 1)]
TWENTY = [(i, 0.3 * i, i / 21, i, i % 3) for i in range(1, 21)]
DIFFERING = {"isp": 7, "year": 1990, "month": 11, "hour": 20, "minute": 1, "zone": 5,
             "summer": 1, "central": 99}


def with_byte(data, offset, value):
    return data[:offset] + bytes([value]) + data[offset + 1:]


def data_files():
    zor5 = record("ZOR5", "Novák", GROUPS[:2], other=DIFFERING)
    zor4 = record("ZOR4", "Šťastný Ondřej", GROUPS)
    unmarked = record("", "Kuča", GROUPS[:2], hour=-1)
    files = {
        "zor5_one_record.zor": zor5,
        "zor5_three_records.zor": record("ZOR5", "", [])
        + record("ZOR5", "Přemysl Žďárský Ťěř", TWENTY, counts=(255,) * 6)
        + record("ZOR5", "unknow", GROUPS),
        "zor4_two_records.zor": zor4 + record("ZOR4", "Novák", [], other=DIFFERING),
        "unmarked_two_records.zor": unmarked + record("", "Z", GROUPS[2:]),
        "generations_mixed.zor": unmarked + zor4 + zor5,
    }
    # A damaged record of each kind behind an intact one, for each generation: the file cut short
    # inside its groups, a group count of 21 and a name length of 20.
    for label, intact, generation in (("zor5", zor5, "ZOR5"), ("zor4", zor4, "ZOR4"),
                                      ("unmarked", unmarked, "")):
        second = record(generation, "Dvořák", GROUPS)
        count_at = len(generation)
        files[f"{label}_cut_short.zor"] = intact + second[:-30]
        files[f"{label}_21_groups.zor"] = intact + with_byte(second, count_at, 21)
        files[f"{label}_name_length_20.zor"] = intact + with_byte(second, count_at + 2, 20)
    files["zor5_ends_inside_signature.zor"] = zor5 + b"ZOR"
    files["zor5_cut_in_header.zor"] = zor5[:40]
    return files


def out_of_range_group():
    """A real record of one group with one byte changed: the exponent of its VZ, so that VZ is
    some 8.5e37 and its drawing position far beyond any int."""
    data = record("ZOR5", "Novák", GROUPS[:1])
    at = data.index(real48(GROUPS[0][2]))
    return with_byte(data, at, 0xFF)


def opened_files():
    files = data_files()
    files["zor5_vz_out_of_range.zor"] = out_of_range_group()
    return files


def drawing_inputs():
    """Raw bytes for the renderer's target, which takes its sizes and values from the end."""
    return {
        "zeros.bin": bytes(256),
        "ones.bin": bytes([0xFF]) * 256,
        "counting.bin": bytes(range(256)),
        "vz_out_of_range.bin": out_of_range_group() * 2,
    }


def observer_lists():
    def text(lines, end="\r\n"):
        return b"".join(cp1250(line) + end.encode("ascii") for line in lines)

    names = ['"Novák" "Ondřejov"', '"Šťastný" "Valašské Meziříčí"', '"Kuča" "Praha"']
    return {
        "crlf.dat": text(names),
        "lf.dat": text(names, "\n"),
        "no_final_line_end.dat": text(names)[:-2],
        "ctrl_z.dat": text(names) + b"\x1a" + text(['"after" "end"']),
        "empty_lines.dat": text(["", names[0], "", "", names[1]]),
        "quotes.dat": text(['"a" "b" "c" "d"', '"" ""', '"one', 'no quotes', 'x"y', '"""""',
                            '"Novák" "Ondřejov"', 'ab"cd']),
        "long_lines.dat": text(['"' + "Dlouhé jméno " * 10 + '" "' + "místo " * 40 + '"',
                                '"Abcdefghijkl" "mnopqrstuvwx"', "x" * 300]),
        "mixed_line_ends.dat": text(names[:1]) + text(names[1:], "\n") + b"\r\r\n",
        "many_lines.dat": text([f'"Pozorovatel {i}" "Místo {i}"' for i in range(300)]),
        # Written by an editor of today: UTF-8, with and without a byte order mark, a name
        # outside Windows-1250 and one cut inside a two-byte character.
        "utf8.dat": "".join(line + "\n" for line in names + ['"Иван" "Пулково"']).encode("utf-8"),
        "utf8_bom.dat": b"\xef\xbb\xbf" + "\r\n".join(names).encode("utf-8"),
        "utf8_cut.dat": '"Čeněk Žďárský" "Ondřejov"'.encode("utf-8")[:-6],
    }


NUMBER_TEXTS = ["12,5", "12.5", "12.5 ", "  -3", "+7", "1e3", "1.5E-2", "5.", ".5", "-0", "1e-400",
                "", "   ", "-", "1e", "abc", "1,2.3", "inf", "nan", "1e400", "99999999999999999999",
                "$FFFF", "$10000", "$ff", "-32768", "65535", "65536", "300", "12\0garbage",
                "1234567890123456789x", "čtyři", "4č"]


def number_texts():
    return {f"text_{i:02d}.txt": text.encode("utf-8") for i, text in enumerate(NUMBER_TEXTS)}


def dialog_inputs():
    """A selector byte (dialog and starting state), then the field texts, one a line."""
    def fields(selector, texts):
        return bytes([selector]) + "\n".join(texts).encode("utf-8")

    return {
        # spot: Q, VZ, number, spots, central spots; radius 12.5, then 0
        "spot_valid.txt": fields(0, ["45.0", "6.2", "7", "5", "2"]),
        "spot_limb.txt": fields(0, ["-360", "12,5", "300", "1", "1"]),
        "spot_bad_order.txt": fields(0, ["x", "x", "x", "0", "9"]),
        "spot_no_radius.txt": fields(4, ["1", "0", "1", "1", "0"]),
        # date: day, year, hour, minute, R, observer, SIDC, ISP; month and zone in the selector
        "date_valid.txt": fields(1 + 4 * 4, ["12", "1997", "9", "30", "12.5", "Novák", "1", "1"]),
        "date_leap.txt": fields(1 + 4 * 2, ["29", "2000", "23", "59", "12,5", "unknow", "255", "-1"]),
        "date_refused.txt": fields(1 + 4 * 2, ["30", "1900", "24", "75", "0", "Жуков", "0", "6"]),
        "date_summer.txt": fields(1 + 4 * (5 + 16 * 2), ["14", "2026", "14", "05", "12.5", "x" * 25,
                                                          "5", "5"]),
        # yearbook: L, B, P of the date and of the next day
        "yearbook_valid.txt": fields(2, ["238,648323", "5.98", "26.33", "225.4", "6", "26"]),
        "yearbook_refused.txt": fields(2, ["1", "7.31", "1", "1", "-7.4", "1e400"]),
        # Inter-Sol: gr, grfp, grf, efp, ef, conditions
        "intersol_valid.txt": fields(3, ["2", "3", "2", "1", "1", "1"]),
        "intersol_refused.txt": fields(3, ["-1", "x", "$10", "40000", "1.5", "0"]),
    }


def write(target, files):
    folder = CORPUS / target
    folder.mkdir(parents=True, exist_ok=True)
    for old in folder.iterdir():
        old.unlink()
    for name, data in files.items():
        (folder / name).write_bytes(data)


def main():
    SAMPLE.write_bytes(sample())
    write("data_file", data_files())
    write("observer_table", observer_lists())
    write("number_entry", number_texts())
    write("dialog_rules", dialog_inputs())
    write("open_as_program", opened_files())
    write("observation", drawing_inputs())


if __name__ == "__main__":
    main()
