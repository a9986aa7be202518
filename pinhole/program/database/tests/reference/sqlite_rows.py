# Every row of a table as Python's sqlite3 reads it: one line per row, its columns separated by
# tabs, each "<type>:<value>" with the type int, float, str, bytes or None.
import sqlite3
import sys

connection = sqlite3.connect("file:" + sys.argv[1] + "?mode=ro", uri=True)
for row in connection.execute('SELECT * FROM "' + sys.argv[2].replace('"', '""') + '"'):
    print("\t".join(type(v).__name__ + ":" + str(v) for v in row))
