#!/usr/bin/env python3
"""Writes an .xls workbook (BIFF8, with Debian's python3-xlwt) from a table of sheets and cells.

Usage: make_workbook.py OUT.xls < TABLE.json

TABLE: {"sheets": [{"name": "Package 1", "cells": [[row, column, value], ...]}, ...]}; rows and
columns count from 1. A value is a text, a number (NaN and Infinity as JSON's Python extension
writes them), or {"date": "YYYY-MM-DD"} for a date cell.
"""
import datetime
import json
import sys

import xlwt


def main():
    table = json.load(sys.stdin)
    book = xlwt.Workbook(encoding="utf-8")
    date_style = xlwt.easyxf(num_format_str="YYYY-MM-DD")
    for sheet in table["sheets"]:
        ws = book.add_sheet(sheet["name"], cell_overwrite_ok=True)
        for row, column, value in sheet.get("cells", []):
            if isinstance(value, dict) and "date" in value:
                day = datetime.datetime.strptime(value["date"], "%Y-%m-%d")
                ws.write(row - 1, column - 1, day, date_style)
            else:
                ws.write(row - 1, column - 1, value)
    book.save(sys.argv[1])


if __name__ == "__main__":
    main()
