#!/usr/bin/env python3
"""Writes the seed inputs of every fuzz target into corpus/<target>/.

Run by hand after changing a seed; the files it writes are kept in the repository. Seeds named
"fault-*" are inputs that once broke a reader: every fuzz run replays them first.
"""
import pathlib
import shutil
import struct
import zlib

HERE = pathlib.Path(__file__).resolve().parent
CORPUS = HERE / "corpus"


def write(target, name, data):
    folder = CORPUS / target
    folder.mkdir(parents=True, exist_ok=True)
    if isinstance(data, str):
        data = data.encode("utf-8")
    (folder / name).write_bytes(data)


def texts(target, items):
    for i, item in enumerate(items):
        write(target, f"seed-{i:02d}", item)


# --- numbers and Format ---------------------------------------------------------------------
texts("numbers", [
    " 1615 198th Street N.E.", "-3.5e2x", "2.5D1", "&HFFFF", "&h1fz", "&O17", "1.2.3",
    "2147483647", "-0x10", "ff", "-1.25E-2", "4.9e-324",
    "2.675\n0.00", "1234.567\nStandard", "-5\n0.00;(0.00)", "0\n0.0;-0.0;\"zero\"",
    "0.256\nPercent", "12.5\n$#,##0.00", "3\n###0.##", "42\n0 \"px\"", "1e20\n0",
    "45000.5\nh:mm AM/PM", "45000.25\ndd.mm.yyyy hh:nn:ss", "1\nLong Time",
])
# --- the interface panel's command (even first byte) and the reboot window's zoom (odd) ---------
texts("admin_typed_texts", [
    b"\x00XY1", b"\x00CI68,0", b"\x00XY1\rXY2", b"\x00X\tY", b"\x00A\xc2\x85B",
    b"\x00" + b"Q" * 200, b"\x00\xc2", "\x00Zoom \u00b5m".encode(), b"\x01 3.5 ", b"\x01abc",
    b"\x01inf", b"\x01-1e999", b"\x01&H10", b"\x011,5", b"\x01", b"\x014.9e-324",
])
# --- the numbers typed into the Scan Control form's boxes -------------------------------------
texts("form_numbers", [
    "512", " 513 ", "2.5", "3.5", "-1", "0", "2147483647", "2147483648", "1e308", "1e309",
    "Continuous", "12abc", "", "  ", "0x10", "-0", "4.9e-324",
])
write("numbers", "fault-val-underflow", "1E-400")
write("numbers", "fault-val-overflow", "-1E400")
write("numbers", "fault-percent-of-largest-double", "1e307\n0%")

# --- code pages -----------------------------------------------------------------------------
texts("codepage", [
    b"plain ASCII", "Grüße µm €".encode("utf-8"), bytes([0x80, 0x81, 0x8D, 0x8F, 0x90, 0x9D, 0xFF]),
    b"\xed\xa0\x80", b"\xc0\xaf", b"\xf4\x90\x80\x80", b"\xe2\x82", b"\xf0\x9f\x98\x80x",
])

# --- variant conversions --------------------------------------------------------------------
texts("variant", [
    " 1.5 ", "-2.5E3", ".25", "&H10", "&HFFFFFFFF", "&O17", "True", "false", "99999", "1,5",
    "2024-01-02 18:00:00", "1/2/2024 6:00 PM", "0.00015", "-0.000051",
    struct.pack("<q", 2**63 - 1), struct.pack("<d", 1e300), struct.pack("<d", 2.5),
])
write("variant", "fault-underflow", "1E-400")
write("variant", "fault-overflow", "1e400")
write("variant", "fault-currency-digits", "922337203685477.5807")
write("variant", "fault-currency-digits-negative", "-922337203685477.5808")

# --- wire format ----------------------------------------------------------------------------
INVOKE, GETID, CREATE, ACTIVE, RELEASE, REPLY = 1, 2, 3, 4, 5, 6
VT_I2, VT_I4, VT_R8, VT_CY, VT_BSTR, VT_DISPATCH, VT_BOOL, VT_VARIANT, VT_UI1 = 2, 3, 5, 6, 8, 9, 11, 12, 17
VT_ARRAY = 0x2000


def header(kind, call=5, nested=0, obj=9):
    return struct.pack("<BQQQ", kind, call, nested, obj)


def string(text):
    data = text.encode("utf-8")
    return struct.pack("<I", len(data)) + data


def variant(vt, payload=b""):
    return struct.pack("<H", vt) + payload


def array(element, counts, payload):
    out = struct.pack("<HB", VT_ARRAY | element, len(counts))
    for count in counts:
        out += struct.pack("<Ii", count, 0)
    return out + payload


def invoke(args, dispid=42, kind=1):
    out = header(INVOKE) + struct.pack("<iBI", dispid, kind, len(args))
    for by_ref, value in args:
        out += struct.pack("<B", by_ref) + value
    return out


write("wire_format", "seed-invoke", invoke([
    (0, variant(VT_I4, struct.pack("<i", -5))),
    (1, variant(VT_BSTR, string("Grüße"))),
    (0, variant(VT_R8, struct.pack("<d", 2.5))),
    (0, variant(VT_CY, struct.pack("<q", -123456789))),
    (0, variant(VT_BOOL, struct.pack("<h", -1))),
    (0, variant(VT_DISPATCH, struct.pack("<BQ", 1, 7))),
    (0, variant(VT_DISPATCH, struct.pack("<B", 0))),
    (0, array(VT_UI1, [3], bytes([1, 2, 255]))),
    (0, array(VT_R8, [2, 3], b"".join(struct.pack("<d", i / 2) for i in range(6)))),
    (0, array(VT_VARIANT, [2], variant(VT_I2, struct.pack("<h", 1)) + variant(VT_BSTR, string("x")))),
    (0, array(VT_BSTR, [2], string("a") + string(""))),
]))
write("wire_format", "seed-reply", header(REPLY, nested=3, obj=0) + struct.pack("<i", 0) + string("")
      + variant(VT_I4, struct.pack("<i", 42)) + struct.pack("<iI", 0, 1) + struct.pack("<I", 0)
      + variant(VT_BSTR, string("out")))
write("wire_format", "seed-error-reply", header(REPLY, obj=0) + struct.pack("<i", -2147352567)
      + string("Type mismatch") + variant(0) + struct.pack("<iI", 0, 0))
write("wire_format", "seed-get-id", header(GETID) + string("Name"))
write("wire_format", "seed-create", header(CREATE, obj=0) + string("Mavik.Document"))
write("wire_format", "seed-release", header(RELEASE, call=0) + struct.pack("<I", 2))
write("wire_format", "fault-empty-byte-array", invoke([(0, array(VT_UI1, [0], b""))]))
# Arrays of variants nested as deep as allowed, each claiming as many elements as the bytes
# left could hold, behind 64 KiB of empty variants.
padding = 64 * 1024
nested = b""
for level in range(9):
    nested += struct.pack("<HB", VT_ARRAY | VT_VARIANT, 1) + struct.pack("<Ii", padding // 2, 0)
write("wire_format", "fault-nested-array-memory",
      invoke([(0, nested + variant(0) + bytes(padding))]))
# Bodies above 4 KiB, whose byte arrays travel as pieces of their own: at the top level, and
# inside a variant array, where the piece once pointed into a copy freed before the send.
large = bytes(i * 7 % 256 for i in range(4100))
write("wire_format", "seed-large-byte-array", invoke([(0, array(VT_UI1, [len(large)], large))]))
write("wire_format", "fault-large-array-in-variant-array",
      header(REPLY, obj=0) + struct.pack("<i", 0) + string("")
      + array(VT_VARIANT, [1], array(VT_UI1, [len(large)], large)) + struct.pack("<iI", 0, 0))
# Its first six bytes shape a BSTR array of 3 elements from index 2^31 - 2: its last index
# passes 2^31 - 1, so it must not encode (its receiver could not address it).
write("wire_format", "fault-indices-past-largest-long",
      bytes([3, 3]) + struct.pack("<i", 2**31 - 2) + bytes(24))

# --- registry text --------------------------------------------------------------------------
texts("registry_text", [
    "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software]\r\n\r\n[HKEY_CURRENT_USER\\Software\\Maker]\r\n"
    "\"Path\"=\"C:\\\\Data\\\\\\\"x\\\"\"\r\n@=\"default\"\r\n\"Count\"=dword:0000001e\r\n"
    "\"Data\"=hex:01,02,ff\r\n\"List\"=hex(7):61,00,00,00,e9,00,00,00,00,00\r\n\r\n",
    "REGEDIT4\n[HKEY_LOCAL_MACHINE\\Software\\Vendor\\Mavik\\Devices]\n\"COM1\"=\"/dev/ttyUSB0\"\n"
    "[-HKEY_CURRENT_USER\\Old]\n[HKEY_CURRENT_USER\\A]\n\"x\"=-\n",
    "REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"Big\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,\\\n"
    "  0e,0f,10\n\"Text\"=hex(1):6c,69,6e,65,0d,0a,00\n\"D\"=hex(4):01,02,03,04\n\"E\"=hex(2):25,00\n",
    "REGEDIT4\n; comment\n[HKEY_CURRENT_USER\\M\xc3\xa9ker]\n\"Empty\"=hex(7):00,00\n",
    "REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"x\"=hex(7):3d,d8,00,de,00,00,00,00\n",
    "REGEDIT4\n[HKEY_CURRENT_USER\\A\\..\\B]\n",
    "REGEDIT4\n[HKEY_CURRENT_USER\\A]\n\"x\"=dword:123456789\n",
])

# --- registry change logs ------------------------------------------------------------------
def change_record(body):
    body = body.encode("cp1252") if isinstance(body, str) else body
    return b"%d %08x\n" % (len(body), zlib.crc32(body)) + body


def change_log(root_file, *bodies):
    root_file = root_file.encode("cp1252")
    head = b"KYR REGISTRY CHANGES 1 %d %08x\n" % (len(root_file), zlib.crc32(root_file))
    return head + b"".join(change_record(body) for body in bodies)


ROOT_FILE = "REGEDIT4\r\n\r\n[HKEY_CURRENT_USER\\Software]\r\n\"v\"=dword:00000001\r\n\r\n"
SET_VALUE = "REGEDIT4\r\n[HKEY_CURRENT_USER\\Software\\Maker]\r\n\"Name\"=\"Cells\"\r\n"
REPLACE_KEY = ("REGEDIT4\r\n[-HKEY_CURRENT_USER\\Software\\Maker]\r\n"
               "[HKEY_CURRENT_USER\\Software\\Maker\\0]\r\n\"Color\"=dword:000000ff\r\n"
               "\"Notes\"=hex(1):6c,69,6e,65,0d,0a,00\r\n\"Gone\"=-\r\n@=\"d\u00e9faut\"\r\n")
two_changes = change_log(ROOT_FILE, SET_VALUE, REPLACE_KEY)
write("registry_changes", "seed-00", two_changes)
write("registry_changes", "seed-01", two_changes[:-7])
write("registry_changes", "seed-02", change_log(ROOT_FILE, SET_VALUE) + bytes(40))
damaged = bytearray(change_log(ROOT_FILE, SET_VALUE, REPLACE_KEY))
damaged[len(change_log(ROOT_FILE)) + 20] ^= 0x20
write("registry_changes", "seed-03", bytes(damaged))
write("registry_changes", "seed-04", change_record(SET_VALUE) + change_record(REPLACE_KEY))
write("registry_changes", "seed-05",
      change_log(ROOT_FILE, "REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\Software]\r\n", "not a change"))

# --- criteria and LIKE ----------------------------------------------------------------------
texts("criteria", [
    "A = 'it''s'", "[A] <> 'IT''S'", "NOT [B] = 5", "[B] IS NULL OR [C] = 5", "[C] = '5'",
    "[C] >= 4.5 AND [C] < 5.5", "[C] BETWEEN -1 AND 10", "[D] = #2023-07-17 18:00#",
    "[D] > #7/17/2023#", "[E]", "NOT [E]", "[A] LIKE 'IT*' AND ([C] = 1 OR [C] = 5)",
    "[Name] IN ('a', 'b', 3)", "[A] IS NOT NULL", "[X] = 1", "[C] = 1e-400",
    "Plan 10x\0*an*0*", "Plän\0Pl?n", "d\0[!a-c]", "a*b\0a[*]b", "[x\0[x", "Plan 10x\0Plan ##x",
])
write("criteria", "fault-nested-not", "NOT " * 4000 + "[A] = 1")
write("criteria", "fault-nested-parentheses", "(" * 4000 + "[A] = 1" + ")" * 4000)
write("criteria", "fault-like-stars", "a" * 400 + "\0" + "*a" * 30 + "*b")

# --- mapping names --------------------------------------------------------------------------
texts("mapping_name", [
    "C:\\Temp\\~KYR0001.tmp", "/Temp/~KYR0001.tmp", "%2FTemp%2F%7EKYR0001.tmp", "..\\..\\etc\\passwd",
    "..", ".", "a b\tc", "Über", "x:y:z", "a%5Cb", "C%3A%2Fx", "a" * 247, "\\" * 100,
])
write("mapping_name", "fault-two-drives", "G:S:\\x")

# --- CAN framing ----------------------------------------------------------------------------
texts("can_framing", ["IPTv\r", "PIV2.13", "PI64", "xP", "P", "PIE0 1F", "PA 40", "Eb\r",
                      "PI99999999999", "HPTD1,1\r"])

# --- board protocol -------------------------------------------------------------------------
def words(pairs):
    block = bytearray(512)
    for offset, fmt, value in pairs:
        struct.pack_into(fmt, block, offset, value)
    return bytes(block)


write("board_protocol", "seed-information", struct.pack("<I", 512) + words(
    [(16, "<i", 1033), (20, "<i", -1), (28, "<I", 0x01020009), (68, "<I", 0x3120_0005), (80, "<i", 1000)]))
write("board_protocol", "seed-handshake", struct.pack("<I", 0) + words([(0, "<i", -3), (4, "<i", 0x4B595231)]))
write("board_protocol", "seed-initialise", struct.pack("<I", 0) + words([(0, "<i", -6), (4, "<i", 500)]))
write("board_protocol", "seed-inquiry", struct.pack("<I", 36) + bytes([3, 0, 2, 2, 31, 0, 0, 0])
      + b"hema hcsScan controller 1.00")
write("board_protocol", "seed-short", struct.pack("<I", 0) + b"\xff\xff\xff\xff")

# --- device answers -------------------------------------------------------------------------
texts("device_answers", ["01: 23.4 C", "T 23.4", "T -5.5 C", "23.4", "PI64", "XY7FFFFF", "XY800000",
                         "XYFFFFFF", "P0 255", "T 1E400 C"])
write("device_answers", "fault-temperature-underflow", "T 1E-400 C")
write("light_answers", "fault-yag-reading-beyond-long", "1e300")
write("optical_files", "fault-collimator-span-beyond-long",
      "\0\0[ABCD-40]\n-2147483648 1 1\n500 1 1\n")
# The code to replace is the input's size % 1000 + 1: 403 here, on each of 100 lines.
write("optical_files", "fault-position-code-on-every-line", "\0" + "403\n" * 100 + "\0")
texts("focus_answers", ["P1.01", "#1P-2.49", "PF13", "ZME+E-", "P+00001.01"])

# --- stage controller answers: one answer line per query, "-" for none -----------------------
texts("stage_answers", ["PN0\nPN0\nPN001388\nPN000BB8\nPN2\nPN2\nPN0", "PN0\n-\nPN1",
                        "PN0\nPN0\nPN2\nPN0\nPN000064\nPN20\nPN0\nPN2", "-12", "P1FFFFD8"])

# --- signal-processor answer table ----------------------------------------------------------
def record(tag, code, position, *ints):
    values = list(ints) + [0] * (7 - len(ints))
    return struct.pack("<I7i", (tag << 26) | (code << 16) | position, *values)


ALLOCATE, ABANDON, WAIT, FREE, OLD, RECORD = 0, 1, 2, 3, 4, 5
write("dsp_answer_table", "seed-answer-in-two-records",
      bytes([ALLOCATE, 40, 1]) + bytes([RECORD]) + record(1, 1, 0, 40, 1, 2, 3, 4, 5, 6)
      + bytes([RECORD]) + record(1, 1, 1, 7, 8, 9, 10, 11, 12, 13))
write("dsp_answer_table", "seed-late-answer",
      bytes([ALLOCATE, 8, 2, ABANDON, 0, ALLOCATE, 8, 2]) + bytes([RECORD]) + record(1, 2, 0, 60)
      + bytes([RECORD]) + record(1, 2, 1, 1) + bytes([OLD, 0, 1]))
write("dsp_answer_table", "seed-every-tag", bytes([ALLOCATE, 4, 0] * 50 + [FREE, 3, ALLOCATE, 0, 0]))

# --- scan set-up records, grab store, scanner files, photon data path ------------------------
write("scan_setup_records", "seed-zero-230", bytes(230))
write("scan_setup_records", "seed-zero-522", bytes(522))
write("scan_setup_records", "seed-ones-100", b"\x01" * 100)


def recording_record(samples=512, lines=512, planes=1, stacks=1, sample0x=0.0, mode=3,
                     rotation=0.0):
    """A 230-byte ScanRecordingRecord: counts, spacings, rotation, the reserved bytes, the
    offsets, the objective name, the zooms and the scan words, the trigger words and times."""
    return (struct.pack("<4i4d", samples, lines, planes, stacks, 0.0, 0.0, 0.0, rotation) + bytes(16)
            + struct.pack("<3d", sample0x, 0.0, 0.0) + b"Plan 10x".ljust(50, b"\0")
            + struct.pack("<3d", 1.0, 1.0, 1.0) + struct.pack("<7i", 0, mode, 0, 0, 0, 0, 0)
            + struct.pack("<6i2d", 0, 0, 0, 0, 0, 0, 0.0, 0.0))


# The first byte's low bit sends the rest by reference through the Set rows.
write("scan_setup_records", "fault-record-by-reference", b"\x01" + recording_record())
# An even first byte: the record goes by value, so the geometry meets the count.
write("scan_setup_records", "fault-recording-largest-samples", recording_record(samples=2**31 - 2))
write("scan_setup_records", "fault-recording-negative-lines", recording_record(lines=-2000000000))
write("scan_setup_records", "fault-recording-read-back-1e9",
      recording_record(samples=1000000000, lines=1, mode=9))
write("scan_setup_records", "fault-recording-offset-1e300", recording_record(sample0x=1e300))
# Degrees times pi overflow: the rotation angle is no number.
write("scan_setup_records", "fault-recording-rotation-1e308", recording_record(rotation=1e308))
write("grab_buffers", "seed-zero", bytes(64))
write("grab_buffers", "seed-mixed", bytes(range(256)))
write("grab_buffers", "seed-high", b"\xff\x7f\x03\x02\x01" * 20)


def grab_client_buffer(bytes_per_pixel, samples, lines, planes, volumes, index):
    """A grab-store input that binds a client's buffer with these counts, one plane channel on
    a line-multiplexed track, then offers a block: the input layout of grab_buffers_fuzz.cpp."""
    head = bytes([7, 3, 0, 0, 1, bytes_per_pixel - 1])
    counts = struct.pack("<5i", samples, lines, planes, volumes, index)
    setup = bytes([0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0])
    return head + counts + setup + bytes([16]) + bytes(16)


# 2 x 1424216128 x 2097184 x 3088 x 1 = 2^64 + 2^16: wrapped, the size fits the 64 KiB file.
write("grab_buffers", "fault-wrapped-size", grab_client_buffer(2, 1424216128, 2097184, 3088, 1, 0))
write("grab_buffers", "fault-largest-index", grab_client_buffer(1, 8, 4, 1, 1, 2**31 - 1))
# Two placeholders of a 46000 x 46000 frame: 2.1 GB each when given memory.
write("grab_buffers", "fault-placeholder-plane",
      bytes([7, 3, 0, 0, 2]) + struct.pack("<2H", 46000, 46000)
      + bytes([0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0]) + bytes([16]) + bytes(16))
# A region of a mean-of-regions scan reaching past the line, with the histogram on: found by
# fuzzing; the histogram read the columns beyond the line.
write("grab_buffers", "fault-region-histogram-past-line", bytes.fromhex(
    "07030000310140d07a000000e3542c200020ff7f03020100011000000114e8720070610000ff7f030201ff7f"
    "030201ff7f030201ff7f030201ff7f0346020107030000000100080000000400000001000000011000000100"
    "0800000004000000534f465457415245015645424f2048414c4d4f204d4f525520474d4248014f5354524101"
    "5245434f5244494e47444f43554d45014100544e4c461074747474747474747474747474747474747474000c"
    "015b003131313131313131313131313131313131313131312131313131009ab1220062000000700000000000"
    "000001000000000000000000000000000000001000000001000000001a00000000000000"))
write("scanner_files", "seed-three-files",
      b"1 2 3\r\n4 5 6\r\n\x000.5 0.25\r\n\x0010 20 30\r\n")
write("scanner_files", "seed-one-file", b"200 195.3125 651.0416667\n")
# Scanner files: the log, the response table, KFX10.BIN and a coefficient a client writes.
LOG_NAMING_KFX10 = b"01\n01\n0\n4.07\nKFX10.BIN\nNONE\n"
write("scanner_files", "fault-pixel-clock-1e300",
      LOG_NAMING_KFX10 + b"\0\0" + b"\"X01\"\n1e300\n1\n4.07\n2.0\n90.0\n")
write("scanner_files", "fault-coefficient-count-1e300",
      LOG_NAMING_KFX10 + b"\0\0" + b"\"X01\"\n12\n1e300\n4.07\n2.0\n90.0\n")
write("scanner_files", "fault-log-count-1e300", b"1e300\n01\n0\n4.07\nKFX10.BIN\nNONE\n")
write("scanner_files", "fault-speed-index-1e20", b"01\n01\n1e20\n4.07\nKFX10.BIN\nNONE\n")
write("scanner_files", "fault-amplitude-written-as-zero", b"\0\0\0" + b"130.2\n4e-7\n10\n")
# Path samples 2, dead 43, 101 Hz, 1e-7 m per unit; positions 2e307 apart: the lead-in and
# lead-out run to opposite infinities and the box has no centre.
write("free_line_path", "fault-centre-no-number",
      bytes([0, 42, 5, 9]) + struct.pack("<4d", 1e307, 0.0, -1e307, 0.0))
write("photon_data_path", "seed-words", bytes([1, 0, 0, 0, 0, 0, 0, 4]) + struct.pack("<8H",
      0x0105, 0xFF00, 0x0001, 0x0203, 0x8000, 0x0100, 0x0010, 0xFFFF))
write("photon_data_path", "seed-header-only", bytes(8))

# --- the data server's property archive, text tables and typed numbers ----------------------
texts("property_archive", [
    "BEGIN Outer 1\r\n\tFirst = 1\r\n\tBEGIN Inner 2\r\n\t\tFirst = 10\r\n\t\tSecond = 20\r\n"
    "\tEND\r\n\tSecond = 2\r\nEND\r\n",
    "BEGIN Render properties 10000\r\n\tName = Default\r\n\tSamplePositions = 2 3\r\n\t1 2 3\r\n",
    "\x20\0\0\0\x08\0\0\0\0\0\x01\0\x1C\0\0\0\x04\0\0\0\x04\0\0\0\x05\0\0\0",
])
# Tables stored and loaded back: byte 0 the columns (and bit 2 a block), byte 1 the rows.
write("property_archive", "fault-text-table-without-columns", bytes([0, 3]))
write("property_archive", "fault-binary-table-without-rows", bytes([2, 0]))
texts("text_table", ["a\tb\tc\r\nd\te\tf\r\n", "a\tb\tc\n\rd\te\tf\r", "a\r\n\r\nb", "\tx", "\t\t\r\n\t\tz\r\n"])
texts("typed_number", ["12.5", "-0.25", "1e3", "nan", "inf", "  7 ", "1,5", "0x10", "99999999999999999999"])
# --- scan event records ---------------------------------------------------------------------
def scan_event(time, code, value, extra):
    return struct.pack("<d2id", time, code, value, extra)


write("scan_events", "seed-every-kind",
      bytes([6]) + b"".join(scan_event(t, c, v, e) for t, c, v, e in
                            [(0.5, 0, 0, 1.0), (1.0, 1, 0, 0.25), (2.0, 2, 0, 0), (3.0, 3, 0, 0),
                             (4.0, 4, 1, 0), (5.0, 7, 0, 0)]))
write("scan_events", "seed-claims-more-than-it-holds", bytes([3]) + scan_event(1.0, 2, 0, 0))
write("scan_events", "seed-odd-tail", bytes([1]) + scan_event(1.0, 4, 1, 0) + b"\x01\x02\x03")
write("scan_events", "seed-huge-interval", bytes([1]) + scan_event(-1.0, 1, 0, 1e308))
# --- sub-region copies: flags, two shapes (channels, stacks, planes, lines, samples), the two
# channels, then signed starts, strides and sizes (x, y, z, t) ----------------------------------
def subregion_copy(flags, source, dest, dest_channel, source_channel, dest_start, dest_stride,
                   source_start, source_stride, sizes):
    signed = dest_start + dest_stride + source_start + source_stride + sizes
    return (bytes([flags]) + bytes(source) + bytes(dest) +
            struct.pack("<2b", dest_channel, source_channel) + struct.pack("<20b", *signed))


write("subregion_copy", "seed-tile-into-larger", subregion_copy(
    0, [1, 0, 0, 39, 15], [1, 0, 0, 39, 39], 1, 1, [20, 3, 0, 0], [1, 1, 1, 1], [0, 0, 0, 0],
    [1, 1, 1, 1], [-1, -1, -1, -1]))
write("subregion_copy", "seed-strided-12-to-8", subregion_copy(
    2 | (0 << 3), [0, 1, 2, 30, 30], [0, 1, 2, 30, 30], 0, 0, [2, 1, 0, 0], [2, 3, 1, 1],
    [1, 0, 0, 0], [3, 1, 1, 1], [9, 8, 3, 2]))
write("subregion_copy", "seed-one-image-down", subregion_copy(
    1, [0, 0, 0, 30, 8], [0, 0, 0, 0, 0], 0, 0, [0, 1, 0, 0], [1, 1, 1, 1], [0, 0, 0, 0],
    [1, 1, 1, 1], [8, 29, 1, 1]))
write("subregion_copy", "seed-refused-start", subregion_copy(
    0, [0, 0, 0, 4, 4], [0, 0, 0, 4, 4], 0, 0, [0, -5, 0, 0], [1, 1, 1, 1], [0, 0, 0, 0],
    [1, 1, 1, 1], [-1, -1, -1, -1]))
write("subregion_copy", "seed-float", subregion_copy(
    6, [1, 0, 0, 5, 5], [1, 0, 0, 5, 5], 1, 0, [0, 0, 0, 0], [0, 0, 0, 0], [0, 0, 0, 0],
    [0, 0, 0, 0], [-1, -1, -1, -1]))
# --- display blocks: a selector byte (0 lookup tables, 1 colours, 2 + 4 step time stamps, 3
# events), then the block ----------------------------------------------------------------------
def lut_block(channels, sections, mode=3):
    body = b"".join(sections)
    header = struct.pack("<15i", 60 + len(body) + 4, len(sections), channels, mode, 1, *range(10))
    return header + body + struct.pack("<i", 0)


write("display_blocks", "seed-lut-every-section", bytes([0]) + lut_block(2, [
    struct.pack("<ii2d", 1, 24, 1.5, 0.8),
    struct.pack("<ii2d", 2, 24, 0.5, 0.6),
    struct.pack("<ii2d", 3, 24, 0.75, 0.5),
    struct.pack("<ii8i", 4, 40, 10, 20, 200, 250, 0, 0, 255, 255),
    struct.pack("<iii12i", 5, 8 * 3 * 2 + 12, 3, 0, 0, 100, 50, 255, 255, 0, 9, 128, 128, 255, 3),
    struct.pack("<ii", 6, 8192 * 2 + 8) + struct.pack("<8192H", *(list(range(4096)) * 2)),
    struct.pack("<ii2i", 9, 16, 7, 7),
]))
write("display_blocks", "seed-lut-header-only", bytes([0]) + lut_block(3, [], mode=5))


def colour_block(colours, names, mono):
    entries = b"".join(struct.pack("<i", len(n) + 1) + n + b"\0" for n in names)
    total = 40 + 4 * len(colours) + len(entries)
    return struct.pack("<10i", total, len(colours), len(names), 40, 40 + 4 * len(colours), mono,
                       0, 0, 0, 0) + struct.pack(f"<{len(colours)}I", *colours) + entries


write("display_blocks", "seed-colours", bytes([1]) + colour_block([0xFF, 0xFF00, 0x123456],
                                                                   [b"Ch1", b"Calc2"], 0))
write("display_blocks", "seed-stamps-step-3",
      bytes([2 + 4 * 3]) + struct.pack("<ii10d", 88, 10, *[0.5 * i for i in range(10)]))


def event_entry(time, kind, text):
    data = text + b"\0"
    return struct.pack("<idii", 20 + len(data), time, kind, len(data)) + data


events = [event_entry(3.0, 1, b"m"), event_entry(5.0, 7, b""), event_entry(5.0, 4, b"stop")]
write("display_blocks", "seed-events",
      bytes([3]) + struct.pack("<ii", 8 + sum(len(e) for e in events), len(events)) + b"".join(events))
# --- program options profile ----------------------------------------------------------------
texts("options_profile", [
    "1\n0\nabc\n2000000\n-5\nNothing\n12.34567\nnan\n",
    "5\n5\n5\n5\n7\n5\n",
    "  +3xyz\n-1\n1e308\n-inf\nC:\\Data\\Images\n\"quoted\"\n",
    "0\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\n16\n17\n18\n19\n",
    "",
])

# --- record access column values ------------------------------------------------------------
def column(low, high, kind, payload=b""):
    return struct.pack("<iiB", low, high, kind) + payload


write("record_values", "seed-long", column(5, 9, 2, struct.pack("<q", 3)))
write("record_values", "seed-huge-long", column(-10, 10, 2, struct.pack("<q", 1 << 40)))
write("record_values", "seed-nan", column(0, 1, 3, struct.pack("<d", float("nan"))))
write("record_values", "seed-real", column(-100, 100, 3, struct.pack("<d", -2.9)))
write("record_values", "seed-yes", column(0, 0, 1, b"\x01"))
write("record_values", "seed-date", column(0, 0, 4, struct.pack("<d", 45000.5)))
write("record_values", "seed-text", column(0, 0, 5, b"Cell A"))
write("record_values", "seed-block", column(0, 0, 6, bytes(range(11))))
write("record_values", "seed-empty-block", column(0, 0, 6))

# --- overlay element records ----------------------------------------------------------------
def overlay_common(kind, size, label=(0.0, 0.0), face="Arial"):
    font = struct.pack("<5i", 20, 0, 0, 0, 400) + struct.pack("<8i", 0, 0, 0, 0, 0, 0, 0, 0x22)
    face16 = face.encode("utf-16-le").ljust(64, b"\0")[:64]
    return (struct.pack("<iiii", kind, size, 0, 0) + struct.pack("<dd", *label) +
            struct.pack("<iiii", 0, 1, 3, 6) + font + face16 + struct.pack("<iii", 0, 0, 0) +
            bytes(28))


def overlay_points(kind, points):
    size = 208 + 16 * len(points)
    return (overlay_common(kind, size, points[0]) + struct.pack("<i", len(points)) +
            b"".join(struct.pack("<dd", x, y) for x, y in points))


def overlay_older_points(kind, points):
    common = struct.pack("<iiiiii", kind, 240, 0, 0, *points[0]) + struct.pack("<iiii", 0, 1, 3, 6)
    common += bytes(196 - len(common))
    return (common + struct.pack("<i", len(points)) +
            b"".join(struct.pack("<ii", x, y) for x, y in points)).ljust(240, b"\0")


def overlay_seed(name, element_type, record, scales=0):
    write("overlay_records", name, bytes([element_type - 2, scales]) + record)


square = [(2.0, 2.0), (40.0, 2.0), (40.0, 30.0), (2.0, 30.0)]
overlay_seed("seed-line", 11, overlay_points(14, [(0.0, 0.0), (30.0, 40.0)]))
overlay_seed("seed-scale-bar", 14, overlay_points(15, [(10.0, 10.0), (110.0, 10.0)]))
overlay_seed("seed-closed-arrow", 6, overlay_points(17, [(0.0, 0.0), (20.0, 5.0)]), scales=7)
overlay_seed("seed-rectangle", 10, overlay_points(18, [(1.0, 1.0), (6.0, 4.0)]))
overlay_seed("seed-circle", 9, overlay_points(24, [(5.0, 5.0), (8.0, 5.0)]))
overlay_seed("seed-ellipse", 8, overlay_points(19, [(6.0, 4.0), (10.0, 4.0), (6.0, 6.0),
                                                    (2.0, 4.0), (6.0, 2.0)]))
overlay_seed("seed-closed-polyline", 2, overlay_points(20, square))
overlay_seed("seed-closed-bezier", 4, overlay_points(22, square))
overlay_seed("seed-arrow-bezier", 18, overlay_points(27, [(0.0, 0.0), (50.0, 50.0), (100.0, 0.0)]))
overlay_seed("seed-palette", 16, overlay_points(25, [(0.0, 0.0), (20.0, 100.0)]) +
             bytes(i % 256 for i in range(768)))
overlay_seed("seed-text", 12, overlay_common(13, 230, (3.0, 4.0)) + struct.pack("<dd", 3.0, 4.0) +
             "Cell".encode("utf-16-le") + b"\0\0")
overlay_seed("seed-older-polyline", 3, overlay_older_points(7, [(0, 1), (2, 3), (4, 5), (6, 7)]))
overlay_seed("seed-older-text", 12, overlay_older_points(1, [(12, -4)]))

# --- macro source ---------------------------------------------------------------------------
texts("macro_source", [
    "Option Explicit\nPrivate Const kLimit As Long = 10\nDim Names() As String\n"
    "Sub Main()\n  Dim i As Integer, total\n  On Error GoTo Failed\n"
    "  For i = 1 To kLimit Step 2: total = total + i: Next i\n"
    "  Select Case total\n    Case 1, 2 To 3, Is > 5: Debug.Print \"x\"; total,\n    Case Else\n"
    "  End Select\n  ReDim Preserve Names(5)\n  Exit Sub\nFailed:\n  Resume Next\nEnd Sub\n",
    "Sub Main()\n  With kyr7.Tools\n    .WaitForScanEnd FALSE, 20\n  End With\n"
    "  Dim t As OstraTrack\n  Set t = kyr7.TrackObjectByIndex(0, Success)\n"
    "  kyr7.Tools.Gain(2) = 4.5\nEnd Sub\n",
    "Function F(ByVal a As Integer, Optional b = 3) As Long\n"
    "  If a <= 1 Then F = 1 Else F = a * F(a - 1)\nEnd Function\n",
    "Sub A()\n  x = -2 ^ 2 & \"a\" Like \"a*\" And Not y Is Nothing: x = &HFFFF& + 4.48E-06\n"
    "  Do While x: x = x - 1: Loop\n  Do: Loop Until x\n  While False: Wend\nEnd Sub\n",
    "Sub A()\n  s$ = \"a\"\"b\" _\n    & Chr(65)\nRem remark\n  GoTo 10\n10 Debug.Print s\n"
    "  For Each v In Array(1, 2): Next\nEnd Sub\n",
    "Sub Main()\n  On Error Resume Next\n  Dim a(3) As Long, s As String\n  For i = 0 To 5: a(i) = i * 2: s = s & a(i): Next\n"
    "  Debug.Print s; UBound(a); Mid(s, 2, 3); CInt(\"2.5\") \\ 2; 7 Mod -2\n  x = 1 / 0\n"
    "  Select Case s\n    Case \"0246\": Debug.Print \"y\"\n    Case Else: Error 5\n  End Select\nEnd Sub\n",
    "Function F(n)\n  If n <= 1 Then F = 1 Else F = n * F(n - 1)\nEnd Function\n"
    "Sub Main()\n  On Error GoTo h\n  Debug.Print F(10); Split(\"a,b\", \",\")(1)\n  ReDim b(2): ReDim Preserve b(4)\n"
    "  With Err: .Raise 9: End With\n  Exit Sub\nh:\n  Debug.Print Err.Number: Resume Next\nEnd Sub\n",
])
# The application object's members by their names alone.
write("macro_source", "seed-application-members",
      "Sub Main()\n  Dim ok As Integer\n  Debug.Print ProjectCount; ProjectTitle(1, ok); ok\n"
      "  ProjectFilePath = ProjectFilePath & \"/x\"\n  Call ProjectTitle(ProjectCount, ok)\n"
      "  Debug.Print ProjectFilePath; ok\nEnd Sub\n")
# Chains so long that walking their trees recursively overflowed the stack.
write("macro_source", "fault-member-chain", "Sub A()\nx = a" + ".b" * 20000 + "\nEnd Sub\n")
write("macro_source", "fault-operator-chain", "Sub A()\nx = 1" + "+1" * 20000 + "\nEnd Sub\n")
# A by-reference array element whose write-back a call in a later argument ran and freed.
write("macro_source", "fault-byref-element-writeback",
      "Sub G(ByRef r, ByVal v)\n  r = r + 1\nEnd Sub\nFunction H(ByRef r)\n  r = r * 10: H = r\n"
      "End Function\nSub Main()\n  Dim a(1)\n  Call G(a(0), Err.Description)\n  G a(0), H(a(1))\n"
      "  Debug.Print a(0); a(1)\nEnd Sub\n")
# A handler that resumes the failing statement forever: the host's Stop must still end it.
write("macro_source", "fault-resume-forever",
      "Function F(n)\n  If n <= 1 Then F = 1 Else F = n * F(n - 1)\nEnd Function\nSub Main()\n"
      "  On Error GoTo h\n  Debug.Print----------------------Prin------------------ F(20); "
      "Split(\"a,b\", \",\")(2)\n  ReDim b(2): 'ReDim Preserve b(4)\n  With Err: .Raise 4: End With\n"
      "  Exit Sub\nh:\n  Debug.Print Err.Number: Resume 'Next\nEnd Sub\n")


# --- overlay blocks and region list files ------------------------------------------------------
def overlay_block(records, enabled=1):
    font = struct.pack("<5i", 20, 0, 0, 0, 400) + struct.pack("<8i", 0, 0, 0, 0, 0, 0, 0, 0x22)
    face16 = "Arial".encode("utf-16-le").ljust(64, b"\0")
    body = b"".join(records)
    header = (struct.pack("<iiiiiiiiii", len(records), 200 + len(body), 1, 0, 0, 0, 0xFF, enabled,
                          3, 6) + font + face16 + bytes(10) + bytes(30))
    return header + body + bytes(4)


def roi_list_file(name, block):
    encoded = name.encode("cp1252")
    return (b"Orvil - KYR710 ROI List , Version 1.00\0" + struct.pack("<i", len(encoded)) +
            encoded + b"\0" + block)


block_records = [
    overlay_points(18, [(1.0, 1.0), (6.0, 4.0)]),
    overlay_points(20, square),
    overlay_points(14, [(0.0, 0.0), (30.0, 40.0)]),
    overlay_points(19, [(6.0, 4.0), (10.0, 4.0), (6.0, 6.0), (2.0, 4.0), (6.0, 2.0)]),
    overlay_common(13, 230, (3.0, 4.0)) + struct.pack("<dd", 3.0, 4.0) +
    "Cell".encode("utf-16-le") + b"\0\0",
]
write("overlay_block", "seed-bare-block", bytes([0]) + overlay_block(block_records))
write("overlay_block", "seed-list-file", bytes([0x10]) + roi_list_file("Nuclei", overlay_block(
    block_records[:2])))
write("overlay_block", "seed-scaled-list", bytes([0x05]) + roi_list_file("", overlay_block(
    [overlay_points(24, [(5.0, 5.0), (8.0, 5.0)]), overlay_points(22, square)])))
write("overlay_block", "seed-older-records", bytes([0]) + overlay_block(
    [overlay_older_points(7, [(0, 1), (2, 3), (4, 5)]), overlay_older_points(1, [(12, -4)])]))
write("overlay_block", "seed-palette", bytes([0]) + overlay_block(
    [overlay_points(25, [(0.0, 0.0), (20.0, 100.0)]) + bytes(i % 256 for i in range(768))]))
# --- thumbnail column -------------------------------------------------------------------------
def thumbnail(bmp):
    head = struct.pack("<HHIHHHHi", 0x1C15, 46, 2, 19, 7, 20, 39, -1)
    head += b"Paintbrush Picture\0" + b"PBrush\0"
    stream = struct.pack("<III", 0x0501, 2, 7) + b"PBrush\0" + struct.pack("<III", 0, 0, len(bmp))
    return head + stream + bmp + struct.pack("<II", 0x0501, 0) + b"\xAA" + struct.pack("<I", 0)


small_bmp = (b"BM" + struct.pack("<IHHI", 62, 0, 0, 54)
             + struct.pack("<IiiHHIIiiII", 40, 2, 1, 1, 24, 0, 8, 0, 0, 0, 0) + bytes(range(8)))
write("thumbnail_column", "seed-small-bmp", thumbnail(small_bmp))
write("thumbnail_column", "seed-cut-in-native-data", thumbnail(small_bmp)[:100])
write("thumbnail_column", "seed-wrong-signature", b"\x16" + thumbnail(small_bmp)[1:])
write("database_pictures", "seed-small-bmp", thumbnail(small_bmp))
grey_bmp = (b"BM" + struct.pack("<IHHI", 58 + 1024 + 4, 0, 0, 54 + 1024)
            + struct.pack("<IiiHHIIiiII", 40, 2, -2, 1, 8, 0, 8, 0, 0, 256, 0)
            + b"".join(bytes((i, i, i, 0)) for i in range(256)) + bytes((0, 255, 0, 0, 9, 99, 0, 0)))
write("database_pictures", "seed-top-down-8-bit", thumbnail(grey_bmp))
write("database_pictures", "seed-bare-bmp", small_bmp)
# --- stored macro projects and .bas texts -----------------------------------------------------
def macro_project(name, modules, version=1):
    def text(t):
        b = t.encode("utf-8")
        return struct.pack("<I", len(b)) + b
    out = b"KMPJ" + struct.pack("<I", version) + text(name) + struct.pack("<I", len(modules))
    for kind, module, source in modules:
        out += struct.pack("<I", kind) + text(module) + text(source)
    return out


write("macro_project", "seed-00", macro_project("Project", []))
write("macro_project", "seed-01", macro_project("Scans", [
    (1, "NewMacros", "Sub Macro1()\n\t'@Description: zoom\n\tDebug.Print \"\u00b5m\"\nEnd Sub\n"),
    (100, "ThisDocument", "Private Sub Document_Open()\nEnd Sub\n"),
    (1, "Empty", "")]))
write("macro_project", "seed-02", macro_project("P", [(1, "M", "Sub A(\n")], version=2))
write("macro_project", "seed-03", "Attribute VB_Name = \"Tools\"\r\nSub A()\r\nEnd Sub\r\n")
write("macro_project", "seed-04", "Sub Main()\n\tDebug.Print 1\nEnd Sub\n")

# --- macro editor: an edit of a module's text -------------------------------------------------
def editor_edit(position, removed, before, inserted):
    b, i = before.encode("utf-8"), inserted.encode("utf-8")
    return struct.pack("<HHH", position, removed, len(b)) + b + i


EDITED = "Sub Main()\n    Dim s As String ' note\n    s = \"a \"\"b\"\"\" & &HFF\nEnd Sub\n"
write("macro_editor_text", "seed-00", editor_edit(11, 0, EDITED, "' above\n"))
write("macro_editor_text", "seed-01", editor_edit(11, 33, EDITED, ""))
write("macro_editor_text", "seed-02", editor_edit(4, 20, EDITED, "x\ny\nz"))
write("macro_editor_text", "seed-03", editor_edit(3, 2, "a\r\nb\rc\n", "\r\n"))
write("macro_editor_text", "seed-04", editor_edit(0, 0, "Rem x: y\n" + "x = 1: " * 700, "Rem"))
write("macro_editor_text", "fault-keyword-cut-by-the-bound",
      editor_edit(0, 0, " " * 4094 + "And x\n", ""))

# --- .kvb project files: the header, then a stored project ------------------------------------
def kvb_header(version=2, revision=0, author=b"tester", reserved=b""):
    head = bytearray(b"x" * 2051)
    def put_text(offset, size, text):
        head[offset:offset + size] = text[:size - 1] + b"\0" * (size - len(text[:size - 1]))
    head[0:7] = b"KYRVBA\0"
    head[7:11] = struct.pack("<i", version)
    put_text(11, 20, author)
    put_text(31, 50, b"05.03.2024 14:07:09")
    put_text(81, 100, reserved)
    head[181:185] = struct.pack("<i", revision)
    put_text(185, 50, b"06.03.2024 09:00:00")
    put_text(235, 20, author)
    return bytes(head)


kvb_project = macro_project("Scans", [
    (100, "Kyr7VbaDocFile", "Private Sub Kyr7VbaDocFile_Open()\n    Debug.Print 1\nEnd Sub\n"),
    (1, "Module1", "Sub Main()\nEnd Sub\n")])
write("project_file", "seed-00", kvb_header() + kvb_project)
write("project_file", "seed-01", kvb_header(1, 7, b"M\xfcller", b"kept") + b"12345678" + kvb_project)
write("project_file", "seed-02", kvb_header(3) + kvb_project)
write("project_file", "seed-03", kvb_header()[:2000])
write("project_file", "seed-04", kvb_header(-1, 0x7FFFFFFF) + kvb_project[:-3])
write("project_file", "seed-05", b"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1" + bytes(4088))
write("project_file", "fault-largest-revision", kvb_header(2, 0x7FFFFFFF) + kvb_project)


# The controls of the project window behind the project: "KITM", version, count, the items
# (kind, name, left, top, width, height, caption, value), then the block's length.
def kvb_items(items, count=None, version=1):
    def text(t):
        return struct.pack("<I", len(t)) + t
    body = b"KITM" + struct.pack("<II", version, len(items) if count is None else count)
    for kind, name, rect, caption, value in items:
        body += struct.pack("<I", kind) + text(name) + struct.pack("<iiii", *rect)
        body += text(caption) + struct.pack("<d", value)
    return body + struct.pack("<I", len(body))


kvb_controls = [(1, b"Start", (10, 20, 96, 28), b"Start", 0.0),
                (2, b"Gain", (-5, 60, 160, 32), b"", 12.5)]
write("project_file", "seed-06", kvb_header() + kvb_project + kvb_items(kvb_controls))
write("project_file", "seed-07", kvb_header() + kvb_project + kvb_items([], 1001))
write("project_file", "seed-08", kvb_header() + kvb_project +
      kvb_items([(1, b"Wide", (0, 0, 32768, 10), b"", 0.0)]))
write("project_file", "seed-09", kvb_header() + kvb_project +
      kvb_items([(1, b"Same", (0, 0, 1, 1), b"", 0.0), (3, b"SAME", (0, 0, 1, 1), b"", 0.0)]))
write("project_file", "fault-item-name-holding-at-offset", kvb_header() + kvb_project +
      kvb_items([(1, b"rSat offset \x00`", (0, 0, 1, 1), b"", 0.0)]))

# --- Fourier transform and plot spectra ------------------------------------------------------
def spectra(n, window, kind, reference, rate, samples):
    head = struct.pack("<Hbbbb", n, window, kind, reference, rate)
    return head + b"".join(struct.pack("<d", s) for s in samples)


write("fft_spectra", "seed-00", spectra(64, 1, 3, 4, 0, [0.0, 1.0, 0.0, -1.0]))
write("fft_spectra", "seed-01", spectra(2400, 0, 1, 4, 10, [2.0, 2.0, 2.0, 2.5, 1.5]))
write("fft_spectra", "seed-02", spectra(82, 1, 2, 8, -3, [1.0, float("nan"), float("inf")]))
write("fft_spectra", "seed-03", spectra(1, 0, 2, 4, 0, [5.0]))
write("fft_spectra", "seed-04", spectra(74, 1, 2, 4, 0, [3.0, -1.0, 1e300, 5e-324]))

# --- documentation editor clipboard blocks ----------------------------------------------------
def item_unit(kind, handle, width=10.0, height=4.0, index=-1):
    return (b"\x11" + struct.pack("<iIddiIII", index, 0, width, height, kind, handle, 0, 0)
            + b"\x12")


def docu_block(stream, contents):
    out = stream + b"\x00"
    for content in contents:
        out += struct.pack("<I", len(content)) + content
    return out


TABLE_TEXT = (b"Rows = 2\r\nColumns = 2\r\nHeading[0] = Time\r\nAlign[0] = 2\r\n"
              b"Heading[1] = Rate\r\nAlign[1] = 1\r\nString[0][0] = 1\r\nString[0][1] = 2.5\r\n"
              b"String[1][0] = 2\r\nString[1][1] = 3.5\r\n\x00")
write("docu_block", "seed-00", docu_block(b"Text only\r\n\x0cNext page\r\n", []))
write("docu_block", "seed-01", docu_block(b"Table\r\n" + item_unit(2, 1, 12.0, 3.0) + b"\r\n",
                                          [TABLE_TEXT]))
write("docu_block", "seed-02", docu_block(item_unit(1, 1) + item_unit(1, 1) + b"\r\nEnd",
                                          [b"QPIC\x00\x00\x00\x0b" + b"\x00" * 16]))
write("docu_block", "seed-03", TABLE_TEXT)

# --- the automation server's dialog texts ---------------------------------------------------
texts("dialog_texts", [
    "sha256$000102030405060708090a0b0c0d0e0f$" + "ab" * 32,
    "SHA256$000102030405060708090A0B0C0D0E0F$" + "AB" * 32,
    "sha256$00$00", "Thimble", "Ch1-1", "ChS1-12", "Split-Ch-3", "Ch1--1", "Ch3-0",
    "1.25", " -2e3 ", "1,5", "nan", "2147483647", "-2147483649", "Dual GFP", "a\\b", "..",
])
write("dialog_texts", "fault-entry-name-with-nul", b"~~~\x00)~~~~~\xfe" + b"~" * 13 + b"|" + b"~" * 11 + b"Ch1-1")

# --- recording information blocks -----------------------------------------------------------
def fast_view_block(entries):
    """entries: (id, value, column, row); str values are texts, int int32, float double."""
    directory, data = b"", b""
    for entry_id, value, column, row in entries:
        if isinstance(value, str):
            raw = value.encode("cp1252") + b"\x00"
        elif isinstance(value, int):
            raw = struct.pack("<i", value)
        else:
            raw = struct.pack("<d", value)
        directory += struct.pack("<5i", entry_id, len(raw), len(data), column, row)
        data += raw
    directory += struct.pack("<5i", 0, 0, 0, 0, 0)
    header = struct.pack("<ii", 40, 40 + len(directory)) + b"\x00" * 32
    return header + directory + data + b"\x00" * 10


TWO_TRACK_PLANE = [
    (1, "Cell layer A", 0, 0), (4, "%DatabasePath%\\IMAGES\\Cell layer A.kyr", 0, 0),
    (6, "Friday  ,  12 / 24 / 1999  ,  10 : 00 : 00   AM", 0, 0), (9, "Plane , Original Data", 0, 0),
    (11, "1.60 \u00b5s", 0, 0), (20, "512 x 256\n2 Channels", 0, 0), (29, "0.20 \u00b5m x 0.20 \u00b5m", 0, 0),
    (30, 512, 0, 0), (31, 256, 0, 0), (34, 2, 0, 0), (35, 0.5, 0, 0), (38, 102.4, 0, 0),
    (23, "MBS488 : Mirror 488", 0, 0), (24, "488 nm , 10 %", 0, 0), (24, "543 nm , 50 %", 1, 0),
    (25, "Ch1-1 : LP 505", 0, 0), (25, "Ch2-2 : LP 560", 1, 0), (26, "Ch1-1 : 100 \u00b5m", 0, 0),
]
write("fast_view_block", "seed-two-track-plane", fast_view_block(TWO_TRACK_PLANE))
write("fast_view_block", "seed-cells-out-of-order",
      fast_view_block([(24, "b", 0, 1), (24, "a", 0, 0), (26, "far", 1000000, 5), (26, "x", 63, 1023)]))
write("fast_view_block", "seed-short-values",
      fast_view_block([(1, "n", 0, 0), (30, 7, 0, 0)])[:-12])
write("fast_view_block", "seed-15-bytes", b"\x28" + b"\x00" * 14)
# One 20 KB text that 400 entries point at: 8 MB of copies from a block of 28 KB.
_shared_text = fast_view_block([(1, "\u00e9" * 19999, 0, 0)])
_shared_directory = b"".join(struct.pack("<5i", 1 if i % 2 == 0 else 24, 20000, 0, 0, i % 1000)
                             for i in range(400)) + struct.pack("<5i", 0, 0, 0, 0, 0)
write("fast_view_block", "fault-one-text-many-entries",
      struct.pack("<ii", 40, 40 + len(_shared_directory)) + b"\x00" * 32 + _shared_directory +
      _shared_text[40 + 40:])


# --- records dragged between database windows ------------------------------------------------
def drop_block(path, count, ids):
    text = path.encode("utf-8") + b"\x00"
    data = struct.pack("<II", 2, len(text)) + text + struct.pack("<IIi", 4, 4, count)
    for i in ids:
        data += struct.pack("<IIi", 4, 4, i)
    return data


write("record_drop_block", "seed-three", drop_block("/data/Zellen.mdb", 3, [7, 8, 9]))
write("record_drop_block", "seed-count-above", drop_block("a.mdb", 5, [1]))
write("record_drop_block", "seed-negative-count", drop_block("a.mdb", -1, []))
write("record_drop_block", "seed-huge-count", drop_block("a.mdb", 10**9, [1, 2]))
write("record_drop_block", "seed-trailing", drop_block("a.mdb", 1, [1]) + b"\x02\x00\x00\x00")


# --- the user interface's readings of device answers and typed text --------------------------
texts("dsp_version", ["A\r\nB", "A\nB", "A\r", "\r\nB\r\n", "A\rB\r\rC", ""])
texts("form_entries", [
    "0", "2048", "2049", " 12 ", "+5", "1e3", "12abc", "-1", "nan", "inf",
    "x" * 40, "\u00b5" * 31, "\u00b5" * 29 + "ab",
])


# --- database filter files ------------------------------------------------------------------
texts("filter_file", [
    b"cells\r\n\t\tName\t=\tCell*\r\nAND\tNOT\t# Planes ( z )\t>\t10\x00",
    b"f\r\n\t\tName\t=\tA\r\nAND\t\tName\r\n",
    b"f\r\n\t\tName\t=\tA\r\nOR\t\tName\t>x\tB",
    b"f\n  and\tnope\tName\t<>\tA\r\nor\tN\tUser\t<=\tB",
    b"f\r\nX\t\tZ-Step\t~\t1e8\tmore\r\n\t\tDate / Time\t<\t12/24/99 10:00:00",
    b"only a name\r\n\x00",
    "Grüße\r\n\t\tName\t=\tZ-Step 5 \u00b5m".encode("cp1252"),
])


# --- palette files: header, name, three 12-bit tables; bare 768-byte palettes ----------------
PALETTE_HEADER = b"Orvil - KYR710 Color Palette , Version 1.00"


def palette_file(name, entry=lambda c, i: (i * (c + 1)) % 4096):
    tables = b"".join(struct.pack("<4096H", *[entry(c, i) for i in range(4096)]) for c in range(3))
    return PALETTE_HEADER + b"\x00" + struct.pack("<I", len(name)) + name + b"\x00" + tables


_fire = palette_file(b"Fire")
write("palette_file", "seed-fire", _fire)
write("palette_file", "seed-unnamed-longer", palette_file(b"") + b"\xee" * 9)
write("palette_file", "seed-bare", bytes(range(256)) * 3)
write("palette_file", "seed-bare-767", bytes(767))
write("palette_file", "seed-entry-4096", _fire[:60] + b"\x00\x10" + _fire[62:])
write("palette_file", "seed-nonzero-after-header", _fire[:43] + b"\x01" + _fire[44:])
write("palette_file", "seed-name-past-end", _fire[:44] + struct.pack("<I", 0xFFFFFFF0) + _fire[48:])
write("palette_file", "seed-name-high-bytes", palette_file(b"Caf\xe9 \x80 \x81\x8d\x9d\xff"))


# --- render property files: the property archive's text with a zero byte -------------------
RENDER_DEFAULT = (
    "Vebo Halmo KYR 710 - Render property file Version = 1.000\r\n"
    "BEGIN Render properties 10000\r\n"
    "\tName = Default\r\n"
    + "".join(f"\t{k} = {v}\r\n" for k, v in [
        ("LigthAmbient", "0.000"), ("LigthDiffuse", "1.000"), ("LigthSpecular", "1.000"),
        ("MaterialAmbient", "0.800"), ("MaterialDiffuse", "0.800"), ("LigthDistance", "1.000"),
        ("LigthAzimut", "1.571"), ("LigthElongation", "0.000"), ("MaterialSpecular", "0.200"),
        ("MaterialEmission", "0.000"), ("MaterialShininess", "0.000"),
        ("ProjectionAngle", "0.785"), ("ProjectionDistance", "1.000"),
        ("LigthAmbientColor", "16777215"), ("LigthDiffuseColor", "16777215"),
        ("LigthSpecularColor", "16777215"), ("MaterialAmbientColor", "54015"),
        ("MaterialDiffuseColor", "54015"), ("MaterialSpecularColor", "54015"),
        ("MaterialEmissionColor", "54015"), ("MaterialShininessColor", "16777215")])
    + "END\r\n")
texts("render_file", [
    RENDER_DEFAULT.encode("cp1252") + b"\x00",
    RENDER_DEFAULT.split("\r\n", 1)[1].encode("cp1252"),
    RENDER_DEFAULT.replace("= 1.000", "= 2.000", 1).encode("cp1252"),
    RENDER_DEFAULT.replace("\tLigthSpecular = 1.000\r\n", "").encode("cp1252"),
    RENDER_DEFAULT.replace("Name = Default", "Name = Two\\r\\nLines \u00e4").encode("cp1252"),
    RENDER_DEFAULT.replace("= 54015", "= -3e400", 1).encode("cp1252"),
])
write("render_file", "fault-distance-nan",
      RENDER_DEFAULT.replace("LigthDistance = 1.000", "LigthDistance = nan").encode("cp1252") + b"\x00")
write("render_file", "fault-angle-inf",
      RENDER_DEFAULT.replace("ProjectionAngle = 0.785", "ProjectionAngle = inf").encode("cp1252") + b"\x00")
write("render_file", "fault-angle-huge-negative",
      RENDER_DEFAULT.replace("ProjectionAngle = 0.785", "ProjectionAngle = -1e300").encode("cp1252") + b"\x00")
write("render_file", "fault-colour-32-bits",
      RENDER_DEFAULT.replace("MaterialAmbientColor = 54015", "MaterialAmbientColor = 4294967295").encode("cp1252") + b"\x00")


# --- the scanner calibration's read-back vectors: type, axis/by-reference, packed elements ----
def readback(type_index, flags, fmt, values):
    return bytes([type_index, flags]) + b"".join(struct.pack("<" + fmt, v) for v in values)


def triangle(samples, low=1000, high=3000):
    half = samples // 2
    up = [low + (high - low) * i // half for i in range(half)]
    line = up + up[::-1]
    return [v for x in line for v in (x, 2048)]


write("readback_vector", "seed-r8-triangle", readback(4, 0, "d", triangle(64)))
write("readback_vector", "seed-i2-triangle-y", readback(1, 3, "h", [v for p in zip(triangle(64)[1::2], triangle(64)[0::2]) for v in p]))
write("readback_vector", "seed-variants", bytes([8, 0]) + b"".join(bytes([4]) + struct.pack("<d", v) for v in triangle(32)))
write("readback_vector", "seed-ui2-flat", readback(6, 0, "H", [2048] * 128))
write("readback_vector", "fault-nan", readback(4, 0, "d", [1.0, float("nan")] * 32))
write("readback_vector", "seed-bstr", bytes([9, 0]) + b"\x00" * 64)


# --- the crop tool's area from the scan parameters: angle, centre, size, rotation, drag points --
def crop_area(*values):
    return b"".join(struct.pack("<d", v) for v in values)


um = 1e-6
write("crop_area", "seed-square", crop_area(0, 0, 0, 30 * um, 30 * um, 0, 66 * um, 66 * um, 80 * um, 90 * um))
write("crop_area", "seed-turned", crop_area(30, 4 * um, -2 * um, 40 * um, 20 * um, 15, 51.2 * um, 30 * um, 70 * um, 20 * um, 51.2 * um, 10 * um))
write("crop_area", "seed-move", crop_area(0, 0, 0, 50 * um, 50 * um, 0, 51.2 * um, 51.2 * um, 60 * um, 40 * um))
write("crop_area", "fault-nan-width", crop_area(0, 0, 0, float("nan"), 10 * um, 0))
write("crop_area", "fault-overflow-offset", crop_area(0, 1.5e308, -1.5e308, 10 * um, 10 * um, 45))


# --- the selection windows' positions: rotation, voxel y, axis origin and voxel, (what, value) --
write("selection_positions", "seed-range", crop_area(30, 0.2 * um, 0, 1 * um, 1, 20 * um, 2, 5 * um, 4, 70 * um, 3, 9 * um))
write("selection_positions", "seed-line", crop_area(0, 0.2 * um, 0, 1 * um, 0, 1 * um, -2 * um, 0, 3 * um, 4 * um))
write("selection_positions", "fault-nan", crop_area(0, 0.2 * um, 0, 1 * um, 1, float("nan"), 0, 0, float("nan"), 2, float("inf")))
write("selection_positions", "fault-huge-line", crop_area(0, 0.2 * um, 0, 1 * um, 0, 0, 1e300, 0, -1e300, 0))


# --- print page items: 2.5-D relief blocks, image clipboard blocks, SVG pictures ------------
def archive_record(tag, payload, size=None):
    return struct.pack("<II", tag, len(payload) if size is None else size) + payload


def relief_block(width, height, settings=b"", region=(0, 0, 10, 10), heights=None):
    if heights is None:
        heights = bytes(i % 256 for i in range(width * height))
    out = settings
    for value in (*region, width, height):
        out += archive_record(4, struct.pack("<i", value))
    return out + archive_record(16, heights)


def archive_block(block_id, body):
    return struct.pack("<IIII", 32, 8, block_id, 16 + len(body)) + body


def image_entry(kind, data, width=100, height=50, print_w=-1, print_h=-1, aspect=1):
    return struct.pack("<8I", 48 + len(data), kind, width, height, print_w & 0xFFFFFFFF,
                       print_h & 0xFFFFFFFF, aspect, 48) + b"\x00" * 16 + data


RELIEF_SETTINGS = (archive_block(0x10000, archive_record(4, struct.pack("<i", 4)) +
                                 archive_record(2, b"Axis x\x00")) +
                   archive_record(5, struct.pack("<d", 0.75)) +
                   archive_record(17, struct.pack("<I", 1) + struct.pack("<2d", 1.0, 2.0), 2))
RED_SVG = (b'<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10" viewBox="0 0 20 10">'
           b'<rect width="20" height="10" fill="url(#g)"/><linearGradient id="g"/></svg>')
write("print_item_block", "seed-00", relief_block(3, 2, RELIEF_SETTINGS))
write("print_item_block", "seed-01", relief_block(1, 1))
write("print_item_block", "seed-02",
      image_entry(2, RED_SVG, 200, 100, 300, 150, 0) +
      image_entry(4, relief_block(2, 2, RELIEF_SETTINGS), 400, 300) +
      image_entry(5, b"Time\tRate\r\n1\t2.5\r\n\x00\x00", 80, 40, 160, 80) + b"\x00" * 48)
write("print_item_block", "seed-03", RED_SVG)
write("print_item_block", "seed-04",
      b'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink">'
      b'<image xlink:href="data:image/png;base64,AAAA" width="4" height="4"/>'
      b'<text x="1" y="8" style="fill:url(#g)">Label</text></svg>')
write("print_item_block", "fault-extent-least-width",
      image_entry(5, b"Time\tRate\r\n1\t2.5\r\n\x00\x00", 2**31, 40, -2**31, 2**31 - 1) +
      b"\x00" * 48)
_large_table = "".join("\t".join(str(r * 100 + c) for c in range(30)) + "\r\n" for r in range(30))
write("print_item_block", "seed-table-30x30",
      image_entry(5, _large_table.encode("ascii") + b"\x00\x00", 4000, 2000) + b"\x00" * 48)

# A drop point byte, then an image clipboard block.
write("print_sheet_insert", "seed-00",
      b"\x00" + image_entry(2, RED_SVG, 200, 100) +
      image_entry(4, relief_block(2, 2, RELIEF_SETTINGS), 400, 300) +
      image_entry(5, b"Time\tRate\r\n1\t2.5\r\n\x00\x00", 0, 0) + b"\x00" * 48)
write("print_sheet_insert", "seed-01",
      b"\x7f" + image_entry(2, RED_SVG, 200, 100, 300, 150, 1) +
      image_entry(5, b"A\tB\r\n\x00\x00", 80, 40, 160, 80) + b"\x00" * 48)
write("print_sheet_insert", "seed-02", b"\x01" + image_entry(9, b"other", 10, 10) + b"\x00" * 48)
# A picture taller than the sheet, then one that cannot be placed (the first must still be kept on
# the printable area).
write("print_sheet_insert", "seed-03",
      b"\x00" + image_entry(2, RED_SVG, 200, 32868) + image_entry(2, RED_SVG, 0, 100) +
      b"\x00" * 48)


# --- the "BeamPath" block of correlation files, in both forms --------------------------------
def beam_path_text(detectors, name="488/FITC", count_override=None):
    lines = ["BEGIN BeamPath 10000", "\tBeamPathName = " + name,
             "\tPinholeAdjustment = 16:59:44 8/6/1999"]
    lists = [
        ("Detectors", "Detector", [
            [("DetectorName", d[0]), ("DetectorPinholeName", d[1]),
             ("DetectorPinholeDiameter", d[2] + " \u00b5m"), ("DetectorPinholePositionX", d[3]),
             ("DetectorPinholePositionY", d[4]), ("DetectorPinholePositionZ", d[5]),
             ("DetectorFilterSet", d[6]), ("DetectorFilterName", d[7])] for d in detectors]),
        ("Attenuators", "Attenuator", [[("AttenuatorWavelength", "488 nm"),
                                        ("AttenuatorRelativePower", "0.010"),
                                        ("AttenuatorInUse", "1")]]),
        ("BeamSplitters", "BeamSplitter", [
            [("BeamSplitterFilterSet", "FCS_MBS"), ("BeamSplitterFilterName", "HFT 488")],
            [("BeamSplitterFilterSet", "FCS_DBS"), ("BeamSplitterFilterName", "Mirror")]]),
        ("Collimators", "Collimator", [[("CollimatorName", "FCS_COLL_VIS"),
                                        ("CollimatorPosition", "22")]]),
    ]
    for block, entry, items in lists:
        count = len(items) if count_override is None else count_override
        lines += ["\tBEGIN " + block + " 10000", "\t\tCount = " + str(count)]
        for item in items:
            lines.append("\t\tBEGIN " + entry + " 10000")
            lines += ["\t\t\t" + key + " = " + value for key, value in item]
            lines.append("\t\tEND")
        lines.append("\tEND")
    lines.append("END")
    return "\r\n".join(lines) + "\r\n\x00"


def beam_path_binary(detectors):
    def text(value):
        return archive_record(2, value.encode("utf-8") + b"\x00")

    def long(value):
        return archive_record(4, struct.pack("<i", value))

    def double(value):
        return archive_record(5, struct.pack("<d", value))

    reserved = long(0) + long(0) + double(0) + double(0) + text("") + text("")

    def entries(name, items):
        body = long(len(items))
        for item in items:
            body += archive_block(0x10000, b"".join(item) + reserved)
        return archive_block(0x10000, body)

    body = text("488/FITC") + double(36378.70814814815) + reserved
    body += entries("Detectors", [
        [text(d[0]), text(d[1]), double(float(d[2]) * 1e-6), double(float(d[3])),
         double(float(d[4])), double(float(d[5])), text(d[6]), text(d[7])] for d in detectors])
    body += entries("Attenuators", [[double(488e-9), double(0.01), long(1)]])
    body += entries("BeamSplitters", [[text("FCS_MBS"), text("HFT 488")],
                                      [text("FCS_DBS"), text("Mirror")]])
    body += entries("Collimators", [[text("FCS_COLL_VIS"), long(22)]])
    return archive_block(0x10000, body)


FITC_DETECTORS = [(" ", "FCS_PH1", "40", "0", "0", "0", "FCS_EF1", " "),
                  ("FITC", "FCS_PH2", "40", "248", "250", "102", "FCS_EF2", "BP 505-550")]
write("fcs_beam_path_block", "seed-00", beam_path_text(FITC_DETECTORS))
write("fcs_beam_path_block", "seed-01", beam_path_binary(FITC_DETECTORS))
write("fcs_beam_path_block", "seed-02", beam_path_text([], name="Empty"))
write("fcs_beam_path_block", "seed-03", beam_path_text(FITC_DETECTORS, count_override=4095))


# The sample carrier's input: the first byte chooses the form (1 text, 0 binary), the rest is a
# "SampleCarrier" block: a 96-well plate with three wells in use and two free positions in use.
PLATE_CELLS = [1 if i in (0, 13, 95) else 0 for i in range(96)]
PLATE_POSITIONS = [(0.0105, 0.004, -0.0001, 1), (0.0215, 0.004, 0.0, 3)]


def sample_carrier_text():
    lines = ["BEGIN SampleCarrier 10000", "\tSampleCarrierName = Plate 96",
             "\tReferencePositionX = 12.500000 mm", "\tReferencePositionY = 20.000000 mm",
             "\tRows = 8", "\tColumns = 12", "\tRowGap = 9.000000 mm", "\tColumnGap = 9.000000 mm",
             "\tNumberSamplePositions = 2", "\tKyrPositions = 1", "\tSampleDistribution = 96 1"]
    lines += ["\t%d \t" % cell for cell in PLATE_CELLS]
    lines.append("\tSamplePositions = 2 3")
    lines += ["\t%.6f \t%.6f \t%.6f \t" % (x * 1000, y * 1000, z * 1000)
              for x, y, z, _ in PLATE_POSITIONS]
    lines.append("\tSamplePositionsUsage = 2 1")
    lines += ["\t%d \t" % usage for *_, usage in PLATE_POSITIONS]
    lines.append("END")
    return b"\x01" + ("\r\n".join(lines) + "\r\n\x00").encode("utf-8")


def sample_carrier_binary():
    def long(value):
        return archive_record(4, struct.pack("<i", value))

    def double(value):
        return archive_record(5, struct.pack("<d", value))

    def text(value):
        return archive_record(2, value.encode("utf-8") + b"\x00")

    def table(tag, fmt, columns):
        rows = len(columns[0])
        body = struct.pack("<I", len(columns))
        for column in columns:
            body += struct.pack("<%d%s" % (rows, fmt), *column)
        return archive_record(tag, body, rows)

    body = text("Plate 96") + double(0.0125) + double(0.02) + long(8) + long(12)
    body += double(0.009) + double(0.009) + long(2) + long(1)
    body += table(18, "i", [PLATE_CELLS])
    body += table(17, "d", [[p[0] for p in PLATE_POSITIONS], [p[1] for p in PLATE_POSITIONS],
                            [p[2] for p in PLATE_POSITIONS]])
    body += table(18, "i", [[p[3] for p in PLATE_POSITIONS]])
    body += long(0) + long(0) + double(0) + double(0) + text("") + text("")
    return b"\x00" + archive_block(0x10000, body)


write("fcs_sample_carrier_input", "seed-00", sample_carrier_text())
write("fcs_sample_carrier_input", "seed-01", sample_carrier_binary())


# --- the collimator panel: the hardware program's answers and what is done with them -------
def collimator_seeds():
    def slider(value):
        return struct.pack("<Bd", 0, value)

    def event(op, value):  # 1 its servo, 2 PH1Z (a double), 5 the collimator's busy flag
        return struct.pack("<Bi4x", op, value) if op != 2 else struct.pack("<Bd", op, value)

    def button(op):  # 3 default, 4 preadjust
        return struct.pack("<Bd", op, 0.0)

    ranges = [(0, 1000, 400, 500), (1000, 0, 1500, -3), (-2147483648, 2147483647, 0, 7)]
    steps = [slider(900.5) + event(1, 900) + button(3) + event(1, 500),
             event(5, 1) + button(3) + button(4) + event(5, 0) + button(4) + event(2, 12.0),
             slider(float("nan")) + slider(1e300) + slider(-1e300) + event(1, 2147483647)]
    for i, (r, s) in enumerate(zip(ranges, steps)):
        write("collimator_answers", f"seed-{i:02d}", struct.pack("<4i", *r) + s)


collimator_seeds()
# --- the stand windows' property events: stand, then (code, name, sub-code, kind, 8 bytes) -----
def stand_event(code, name, sub_code, kind, value):
    raw = struct.pack("<d", value) if isinstance(value, float) else bytes([value]) + bytes(7)
    return bytes([code, name, sub_code + 1, kind]) + raw


write("stand_events", "seed-00", bytes([0]) + stand_event(1, 0, 1, 0, 4) +
      stand_event(9, 7, 3, 0, 2) + stand_event(3, 4, 2, 1, 0.5))
write("stand_events", "seed-01", bytes([1]) + stand_event(2, 10, 1, 0, 2) +
      stand_event(2, 10, 2, 0, 2) + stand_event(9, 7, 4, 0, 3))
write("stand_events", "seed-02", bytes([2 | 8]) + stand_event(1, 0, 1, 0, 3) +
      stand_event(4, 9, 0, 0, 4) + stand_event(9, 7, 1, 1, float("nan")) +
      stand_event(3, 4, 2, 1, float("inf")))


# --- the carrier map: rows, columns, gaps and reference (m), drawing area, steps --------------
def carrier_map_seed(rows, columns, gap, reference, width, height, steps):
    data = struct.pack("<ii4d", rows, columns, gap, gap, reference[0], reference[1])
    data += struct.pack("<HHhh", width, height, 0, 0)
    for step, x, y in steps:
        data += struct.pack("<Bhh", step, x, y)
    return data


write("carrier_map", "seed-00", carrier_map_seed(8, 12, 0.009, (-1.0, -1.0), 254, 160, [
    (1, 52, 66), (2, 70, 80), (3 | 0x80, 90, 92), (0, 60, 70), (4, 13, 0), (7, 5, -5)]))
write("carrier_map", "seed-01", carrier_map_seed(20, 3, 0.0045, (0.01, -0.02), 300, 200, [
    (6, 1, 0), (5, 7, 2), (0, 150, 100), (7, 30, 40)]))
write("carrier_map", "seed-02", carrier_map_seed(1, 1, float("nan"), (float("inf"), -1.0), 0, 0, [
    (0, 0, 0), (4, 0, 0), (7, 0, 0)]))
# A row distance of 1e288 m: the pitch was truncated to an int before it was limited.
write("carrier_map", "fault-huge-gap", carrier_map_seed(8, 12, 2.0e285, (-1.0, -1.0), 254, 160, [
    (0, 60, 70)]))


# --- the filter program on tables made of the bytes (filter_setups_fuzz.cpp) -----------------
WHEEL_WORDS = ["EF", "FCS", "FW", "HT", "NT", "MBS", "DBS", "_", "ef"]
FILTER_WORDS = ["None", "LP", "BP", " 650", "HFT", "Plate", "x"]
TYPE_WORDS = ["BP", "LP", "KP", "NF", "FW1", "FW2", "FW3", "HFT", "NT", "NFT", " ", "bp"]


def filter_text(words, *pieces):
    """A text of words (str) and digits (int) as the target reads it; None is Null."""
    if pieces == (None,):
        return bytes([0])
    data = bytes([len(pieces) + 5])
    for piece in pieces:
        data += bytes([1, piece]) if isinstance(piece, int) else bytes([2, words.index(piece)])
    return data


def filter_tables(units, wheels, placements, catalogue, favourites, mode, events):
    data = bytes([units, len(wheels)])
    for name, status in wheels:
        data += bytes([status]) + filter_text(WHEEL_WORDS, *name)
    data += bytes([len(placements)])
    for wheel, position, filt in placements:
        data += filter_text(WHEEL_WORDS, *wheel) + bytes([position]) + filter_text(FILTER_WORDS, *filt)
    data += bytes([len(catalogue)])
    for filt, kind, code in catalogue:
        data += filter_text(FILTER_WORDS, *filt) + filter_text(TYPE_WORDS, kind) + filter_text(FILTER_WORDS, *code)
    data += bytes([favourites[0]])
    for filt, kind in favourites[1]:
        data += filter_text(FILTER_WORDS, *filt) + filter_text(TYPE_WORDS, kind)
    return data + bytes([mode]) + bytes(events)


CATALOGUE = [(("None",), "NF", ("x",)), (("LP", " 650"), "LP", (1,)), (("BP", 5), "BP", (None,)),
             (("Plate",), "NFT", ("x", 2)), (("HFT", 4), "HFT", ("x",))]
# A scanning system in maintenance mode: emission, stand and splitter wheels, a Null status.
write("filter_setups", "seed-00", filter_tables(
    0, [(("EF", 1), 1), (("EF", 2), 2), (("FW", 1), 1), (("HT",), 1), (("NT", 1), 0)],
    [(("EF", 1), 1, ("LP", " 650")), (("EF", 1), 2, ("BP", 5)), (("HT",), 1, ("HFT", 4)),
     (("FW", 1), 1, ("None",))],
    CATALOGUE, (1, [(("None",), " ")]), 1, [1, 1, 2, 0, 1, 4, 0, 0, 2, 2, 16, 1, 4, 2]))
# The correlation unit alone: its emission wheels, MBS after DBS, no favourites table.
write("filter_setups", "seed-01", filter_tables(
    1 | 4, [(("FCS", "_", "EF", 1), 1), (("FCS", "_", "DBS"), 1), (("FCS", "_", "MBS"), 1),
            (("FW", 2), 2)],
    [(("FCS", "_", "DBS"), 1, ("Plate",)), (("FCS", "_", "DBS"), 2, (None,)),
     (("FCS", "_", "EF", 1), 1, ("LP", " 650"))],
    CATALOGUE, (4, []), 1, [0, 2, 1, 9, 2, 16, 1, 4, 2]))
# User mode on a stand without motorised wheels: the stop.
write("filter_setups", "seed-02", filter_tables(
    0, [(("EF", 1), 1)], [(("EF", 1), 1, ("LP", " 650"))], CATALOGUE, (2, [(("LP", " 650"), "LP")]),
    0, [1, 0]))

# --- the filter program's workbook reader (workbook_fuzz.cpp) ----------------------------------
# Written with Debian's python3-xlwt, as the filter program's tests write theirs.
def xls(sheets):
    import io
    import xlwt
    book = xlwt.Workbook(encoding="utf-8")
    for name, cells in sheets:
        ws = book.add_sheet(name)
        for row, column, value in cells:
            ws.write(row - 1, column - 1, value)
    out = io.BytesIO()
    book.save(out)
    return out.getvalue()


CONFIGURATION = xls([
    ("Package 1", [(1, 1, "HT"), (2, 1, "P1 HFT 488"), (11, 1, "EF1"), (12, 1, "P1 LP 650")]),
    ("Package 2", [(1, 9, "MBS"), (11, 1, "EF1"), (12, 1, "ab"), (13, 1, "P2 BP 505"),
                   (19, 13, "P8 None")]),
])
write("workbook", "seed-00", CONFIGURATION)
write("workbook", "seed-01", xls([("LP 505", [
    (1, 1, "Producer"), (1, 2, "Lab Optics"), (2, 1, "Name"), (2, 2, "LP 505 own"),
    (5, 1, "Type"), (5, 2, "LP"), (6, 1, "Cut Off Wavelength"), (6, 2, 505),
    (7, 2, 0.5), (8, 2, -3), (9, 2, float("nan")), (10, 2, "x" * 300), (11, 2, "Gr\u00fcn")])]))
# A workbook cut in its middle.
write("workbook", "seed-02", CONFIGURATION[:700])
