#!/usr/bin/env python3
"""Fails when an include runs up the floors of src/ (see docs/architecture.md).

Every file under src/ belongs to a floor by its folder; it may include files of its own floor
and of the floors below it, never above. The engine names no Qt header at all, so that
the command-line tool builds and starts without Qt.
"""
import pathlib
import re
import sys

# Floors from the bottom up; a floor may include any floor at or below its level. Page folders
# share a level but may not include each other.
LEVELS = {
    'platform': 0,
    'engine': 1,
    'cli': 2,
    'gui/widgets': 2,
    'gui/workspace': 3,
    'gui/page': 4,
    'app': 5,
}
PAGES = ('gui/imaging', 'gui/matching', 'gui/preview', 'gui/fontdb', 'gui/capture',
         'gui/answer')


def floor(path):
    """The floor of a src-relative path, and the page folder for pages."""
    for page in PAGES:
        if path.startswith(page + '/'):
            return 'gui/page', page
    for name in ('gui/widgets', 'gui/workspace', 'engine', 'platform', 'app', 'cli'):
        if path.startswith(name + '/'):
            return name, None
    return None, None


def main(src):
    include = re.compile(r'^\s*#\s*include\s+[<"]([^">]+)[">]')
    faults = []
    for file in sorted(src.rglob('*')):
        if file.suffix not in ('.h', '.cpp', '.c'):
            continue
        here = file.relative_to(src).as_posix()
        level, page = floor(here)
        if level is None:
            continue
        for number, line in enumerate(file.read_text(encoding='utf-8').splitlines(), 1):
            match = include.match(line)
            if not match:
                continue
            target = match.group(1)
            if level == 'engine' and target.startswith('Q'):
                faults.append(f'{here}:{number}: a Qt header in the engine: {target}')
                continue
            other, other_page = floor(target)
            if other is None:
                continue
            if LEVELS[other] > LEVELS[level] or (other == 'cli' and level != 'cli'):
                faults.append(f'{here}:{number}: includes {target}, a floor above its own')
            elif level == 'gui/page' and other == 'gui/page' and page != other_page:
                faults.append(f'{here}:{number}: a page includes another page: {target}')
            elif level in ('engine', 'platform', 'cli') and other.startswith('gui'):
                faults.append(f'{here}:{number}: includes {target}, a window floor')
    for fault in faults:
        print(fault)
    print(f'layers: {len(faults)} includes run up the floors')
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main(pathlib.Path(sys.argv[1])))
