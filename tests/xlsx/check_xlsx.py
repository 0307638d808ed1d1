#!/usr/bin/env python3
"""Checks a workbook (.xlsx) against the structure Office Open XML requires of
the parts it holds, with nothing but the standard library: the zip container,
the content types and relationships, the workbook, the styles and every
worksheet (elements in the schema's order, references, counts, limits).

    check_xlsx.py BOOK.xlsx...     prints what is wrong; exit 1 when anything is
"""
import re
import sys
import zipfile
import xml.etree.ElementTree as ET

MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
REL = "http://schemas.openxmlformats.org/officeDocument/2006/relationships"
PKG_REL = "http://schemas.openxmlformats.org/package/2006/relationships"
TYPES = "http://schemas.openxmlformats.org/package/2006/content-types"
WORKBOOK_TYPE = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"
SHEET_TYPE = "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"
STYLES_TYPE = "application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"
RELS_TYPE = "application/vnd.openxmlformats-package.relationships+xml"

# The children of each root in the order their schema's sequence gives.
WORKSHEET_ORDER = ["sheetPr", "dimension", "sheetViews", "sheetFormatPr", "cols", "sheetData", "sheetCalcPr",
                   "sheetProtection", "protectedRanges", "scenarios", "autoFilter", "sortState", "dataConsolidate",
                   "customSheetViews", "mergeCells", "phoneticPr", "conditionalFormatting", "dataValidations",
                   "hyperlinks", "printOptions", "pageMargins", "pageSetup", "headerFooter", "rowBreaks",
                   "colBreaks", "customProperties", "cellWatches", "ignoredErrors", "smartTags", "drawing",
                   "legacyDrawing", "legacyDrawingHF", "picture", "oleObjects", "controls", "webPublishItems",
                   "tableParts", "extLst"]
WORKBOOK_ORDER = ["fileVersion", "fileSharing", "workbookPr", "workbookProtection", "bookViews", "sheets",
                  "functionGroups", "externalReferences", "definedNames", "calcPr", "oleSize", "customWorkbookViews",
                  "pivotCaches", "smartTagPr", "smartTagTypes", "webPublishing", "fileRecoveryPr",
                  "webPublishObjects", "extLst"]
STYLES_ORDER = ["numFmts", "fonts", "fills", "borders", "cellStyleXfs", "cellXfs", "cellStyles", "dxfs",
                "tableStyles", "colors", "extLst"]
SHEET_PR_ORDER = ["tabColor", "outlinePr", "pageSetUpPr"]
MAX_ROWS = 1048576
MAX_COLUMNS = 16384
CELL_TYPES = {"b", "d", "e", "inlineStr", "n", "s", "str"}


def q(tag, ns=MAIN):
    return "{%s}%s" % (ns, tag)


def local(tag):
    return tag.split("}", 1)[1] if "}" in tag else tag


def column_index(letters):
    n = 0
    for c in letters:
        n = n * 26 + ord(c) - ord("A") + 1
    return n


def parse_ref(ref):
    m = re.fullmatch(r"([A-Z]{1,3})([0-9]+)", ref)
    if not m:
        return None
    return column_index(m.group(1)), int(m.group(2))


class Checker:
    def __init__(self, path):
        self.path = path
        self.problems = []

    def fail(self, part, text):
        self.problems.append("%s: %s: %s" % (self.path, part, text))

    def in_order(self, part, element, order):
        last = -1
        for child in element:
            name = local(child.tag)
            if name not in order:
                self.fail(part, "unexpected element <%s> in <%s>" % (name, local(element.tag)))
                continue
            at = order.index(name)
            if at < last:
                self.fail(part, "<%s> out of the schema's order in <%s>" % (name, local(element.tag)))
            last = at

    def xml(self, zf, name):
        data = zf.read(name)
        if not data.startswith(b"<?xml") or b'encoding="UTF-8"' not in data.split(b"?>", 1)[0]:
            self.fail(name, "no UTF-8 XML declaration")
        try:
            return ET.fromstring(data)
        except ET.ParseError as e:
            self.fail(name, "not well-formed XML: %s" % e)
            return None

    def run(self):
        try:
            zf = zipfile.ZipFile(self.path)
        except (OSError, zipfile.BadZipFile) as e:
            self.fail("zip", str(e))
            return self.problems
        with zf:
            bad = zf.testzip()
            if bad is not None:
                self.fail(bad, "CRC or data damaged")
            names = zf.namelist()
            if len(names) != len(set(names)):
                self.fail("zip", "a part twice")
            for info in zf.infolist():
                if info.compress_type != zipfile.ZIP_DEFLATED:
                    self.fail(info.filename, "not deflated")
                if info.filename.startswith("/") or "\\" in info.filename:
                    self.fail(info.filename, "a part name must be relative with forward slashes")
            self.check_package(zf, set(names))
        return self.problems

    def check_package(self, zf, names):
        types = self.content_types(zf, names)
        book = self.relationship_target(zf, "_rels/.rels", "", REL + "/officeDocument", names)
        if book is None:
            return
        if types.get(book) != WORKBOOK_TYPE:
            self.fail(book, "content type is not the workbook's")
        book_rels = self.relationships(zf, "xl/_rels/workbook.xml.rels", names)
        styles = [t for (t, kind) in book_rels.values() if kind == REL + "/styles"]
        xfs = 0
        if len(styles) != 1:
            self.fail("xl/_rels/workbook.xml.rels", "one styles part is required")
        else:
            target = "xl/" + styles[0]
            if types.get(target) != STYLES_TYPE:
                self.fail(target, "content type is not the styles'")
            xfs = self.check_styles(zf, target)
        sheets = self.check_workbook(zf, book, book_rels, types, names)
        for part, name in sheets:
            self.check_sheet(zf, part, name, xfs)

    def content_types(self, zf, names):
        part = "[Content_Types].xml"
        if part not in names:
            self.fail(part, "missing")
            return {}
        root = self.xml(zf, part)
        if root is None or root.tag != q("Types", TYPES):
            self.fail(part, "root is not <Types>")
            return {}
        defaults = {d.get("Extension", "").lower(): d.get("ContentType") for d in root.findall(q("Default", TYPES))}
        overrides = {o.get("PartName"): o.get("ContentType") for o in root.findall(q("Override", TYPES))}
        if defaults.get("rels") != RELS_TYPE:
            self.fail(part, "no default content type for .rels")
        types = {}
        for name in names:
            if name == part:
                continue
            t = overrides.get("/" + name) or defaults.get(name.rsplit(".", 1)[-1].lower())
            if t is None:
                self.fail(part, "no content type for %s" % name)
            types[name] = t
        for name in overrides:
            if name[1:] not in names:
                self.fail(part, "override for a missing part %s" % name)
        return types

    def relationships(self, zf, part, names):
        if part not in names:
            self.fail(part, "missing")
            return {}
        root = self.xml(zf, part)
        if root is None or root.tag != q("Relationships", PKG_REL):
            self.fail(part, "root is not <Relationships>")
            return {}
        rels = {}
        for r in root.findall(q("Relationship", PKG_REL)):
            rid = r.get("Id")
            if not rid or rid in rels:
                self.fail(part, "relationship without a unique Id")
            if not r.get("Type") or not r.get("Target"):
                self.fail(part, "relationship %s without Type or Target" % rid)
            rels[rid] = (r.get("Target", ""), r.get("Type", ""))
        return rels

    def relationship_target(self, zf, part, base, kind, names):
        for target, rtype in self.relationships(zf, part, names).values():
            if rtype == kind:
                name = base + target.lstrip("/")
                if name not in names:
                    self.fail(part, "target %s is missing" % name)
                    return None
                return name
        self.fail(part, "no relationship of type %s" % kind)
        return None

    def check_workbook(self, zf, part, rels, types, names):
        root = self.xml(zf, part)
        if root is None or root.tag != q("workbook"):
            self.fail(part, "root is not <workbook>")
            return []
        self.in_order(part, root, WORKBOOK_ORDER)
        sheets_el = root.find(q("sheets"))
        if sheets_el is None or len(sheets_el) == 0:
            self.fail(part, "a workbook needs at least one sheet")
            return []
        sheets, seen_names, seen_ids = [], set(), set()
        for s in sheets_el.findall(q("sheet")):
            name, sid, rid = s.get("name", ""), s.get("sheetId", ""), s.get(q("id", REL))
            units = len(name.encode("utf-16-le")) // 2
            if not name or units > 31 or re.search(r"[:\\/?*\[\]]", name) or name[0] == "'" or name[-1] == "'":
                self.fail(part, "sheet name %r is not one Excel takes" % name)
            if name.lower() in seen_names:
                self.fail(part, "sheet name %r twice" % name)
            seen_names.add(name.lower())
            if not sid.isdigit() or int(sid) < 1 or sid in seen_ids:
                self.fail(part, "sheetId %r not a unique positive number" % sid)
            seen_ids.add(sid)
            if rid not in rels:
                self.fail(part, "sheet %r: r:id %r has no relationship" % (name, rid))
                continue
            target = "xl/" + rels[rid][0]
            if target not in names or types.get(target) != SHEET_TYPE:
                self.fail(part, "sheet %r: %s is no worksheet part" % (name, target))
                continue
            sheets.append((target, name))
        defined = root.find(q("definedNames"))
        if defined is not None:
            for d in defined:
                lid = d.get("localSheetId")
                if lid is not None and not (lid.isdigit() and int(lid) < len(sheets)):
                    self.fail(part, "definedName %s for sheet %s that is not there" % (d.get("name"), lid))
                m = re.match(r"'((?:[^']|'')+)'!", d.text or "")
                if m and m.group(1).replace("''", "'").lower() not in seen_names:
                    self.fail(part, "definedName %s refers to a sheet that is not there" % d.get("name"))
        return sheets

    def check_styles(self, zf, part):
        root = self.xml(zf, part)
        if root is None or root.tag != q("styleSheet"):
            self.fail(part, "root is not <styleSheet>")
            return 0
        self.in_order(part, root, STYLES_ORDER)

        def counted(name, child):
            el = root.find(q(name))
            if el is None:
                return []
            items = el.findall(q(child))
            if el.get("count") is not None and int(el.get("count")) != len(items):
                self.fail(part, "<%s count> says %s, holds %d" % (name, el.get("count"), len(items)))
            return items

        formats = {int(f.get("numFmtId")) for f in counted("numFmts", "numFmt")}
        if any(f < 164 for f in formats):
            self.fail(part, "a custom number format below 164")
        fonts, fills, borders = counted("fonts", "font"), counted("fills", "fill"), counted("borders", "border")
        style_xfs = counted("cellStyleXfs", "xf")
        xfs = counted("cellXfs", "xf")
        if not fonts or not fills or not borders or not xfs:
            self.fail(part, "fonts, fills, borders and cellXfs each need one at least")
        patterns = [f.find(q("patternFill")) for f in fills[:2]]
        if len(patterns) < 2 or any(p is None for p in patterns) or \
                [p.get("patternType") for p in patterns] != ["none", "gray125"]:
            self.fail(part, "the first two fills must be none and gray125")
        for k, xf in enumerate(xfs):
            for attr, count in (("fontId", len(fonts)), ("fillId", len(fills)), ("borderId", len(borders)),
                                ("xfId", len(style_xfs))):
                value = int(xf.get(attr, "0"))
                if value >= count:
                    self.fail(part, "cellXfs %d: %s %d of %d" % (k, attr, value, count))
            fmt = int(xf.get("numFmtId", "0"))
            if fmt >= 164 and fmt not in formats:
                self.fail(part, "cellXfs %d: number format %d is not defined" % (k, fmt))
            alignment = xf.find(q("alignment"))
            if alignment is not None and int(alignment.get("indent", "0")) > 250:
                self.fail(part, "cellXfs %d: indent past 250" % k)
        return len(xfs)

    def check_sheet(self, zf, part, name, xfs):
        where = "%s (%s)" % (part, name)
        top, order, last_row, rows, max_outline = None, [], 0, 0, 0
        outline_row_attr, filter_ref = 0, None
        depth = 0
        sheet_data = None
        with zf.open(part) as f:
            for event, el in ET.iterparse(f, events=("start", "end")):
                if event == "start":
                    depth += 1
                    if depth == 1:
                        top = el
                        if el.tag != q("worksheet"):
                            self.fail(where, "root is not <worksheet>")
                            return
                    elif depth == 2:
                        order.append(local(el.tag))
                        if el.tag == q("sheetData"):
                            sheet_data = el
                    continue
                depth -= 1
                tag = local(el.tag)
                if tag == "sheetFormatPr" and depth == 1:
                    outline_row_attr = int(el.get("outlineLevelRow", "0"))
                    if el.get("defaultRowHeight") is None:
                        self.fail(where, "sheetFormatPr without defaultRowHeight")
                elif tag == "sheetPr" and depth == 1:
                    self.in_order(where, el, SHEET_PR_ORDER)
                elif tag == "cols" and depth == 1:
                    for col in el:
                        lo, hi = int(col.get("min", "0")), int(col.get("max", "0"))
                        if not 1 <= lo <= hi <= MAX_COLUMNS or float(col.get("width", "0")) <= 0:
                            self.fail(where, "col %s..%s of width %s" % (lo, hi, col.get("width")))
                elif tag == "autoFilter" and depth == 1:
                    filter_ref = el.get("ref")
                elif tag == "row" and depth == 2:
                    rows += 1
                    r = el.get("r")
                    number = int(r) if r else last_row + 1
                    if number <= last_row or number > MAX_ROWS:
                        self.fail(where, "row %s after row %s" % (r, last_row))
                    last_row = number
                    outline = int(el.get("outlineLevel", "0"))
                    if outline > 7:
                        self.fail(where, "row %d: outline level past 7" % number)
                    max_outline = max(max_outline, outline)
                    self.check_cells(where, el, number, xfs)
                    sheet_data.clear()  # the rows checked: a million of them need no memory
        self.in_order(where, top, WORKSHEET_ORDER)
        if "sheetData" not in order:
            self.fail(where, "no <sheetData>")
        if max_outline > outline_row_attr:
            self.fail(where, "rows outlined to level %d, sheetFormatPr says %d" % (max_outline, outline_row_attr))
        if filter_ref is not None:
            m = re.fullmatch(r"([A-Z]+[0-9]+):([A-Z]+[0-9]+)", filter_ref)
            if not m or parse_ref(m.group(2))[1] < last_row:
                self.fail(where, "autoFilter %s does not cover the rows up to %d" % (filter_ref, last_row))
        self.rows = getattr(self, "rows", {})
        self.rows[name] = rows

    def check_cells(self, where, row, number, xfs):
        column = 0
        for c in row:
            if c.tag != q("c"):
                continue
            ref = c.get("r")
            if ref is not None:
                parsed = parse_ref(ref)
                if parsed is None or parsed[1] != number or parsed[0] <= column:
                    self.fail(where, "cell %s out of place in row %d" % (ref, number))
                    return
                column = parsed[0]
            else:
                column += 1
            if column > MAX_COLUMNS:
                self.fail(where, "row %d: past column %d" % (number, MAX_COLUMNS))
                return
            s = int(c.get("s", "0"))
            if s >= max(xfs, 1):
                self.fail(where, "row %d: style %d of %d" % (number, s, xfs))
            t = c.get("t", "n")
            if t not in CELL_TYPES:
                self.fail(where, "row %d: cell type %r" % (number, t))
            if t == "inlineStr":
                text = c.find(q("is"))
                if text is None or text.find(q("t")) is None:
                    self.fail(where, "row %d: an inline string without <is><t>" % number)
                elif len(text.find(q("t")).text or "") > 32767:
                    self.fail(where, "row %d: a text past 32,767 characters" % number)
            elif t == "n":
                v = c.find(q("v"))
                if v is not None:
                    try:
                        float(v.text)
                    except (TypeError, ValueError):
                        self.fail(where, "row %d: number cell holding %r" % (number, v.text))


def check(path):
    return Checker(path).run()


def main(paths):
    problems = []
    for path in paths:
        problems += check(path)
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
