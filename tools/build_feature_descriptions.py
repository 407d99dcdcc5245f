#!/usr/bin/env python3
"""Builds resources/documents/FeatureDescriptionsDocument.xml from feature_descriptions.tsv.

The table has one row per feature, in the order the document lists them:

    category  group  feature  short name  unit  default  description

Rows of one group stand together and carry the same category and description; the
group's description is what the program shows for each of its features. The feature
name is the program's look-up key once upper-cased with its blanks removed, so it
must be written as the attribute catalogue names the subattribute.

    tools/build_feature_descriptions.py           rewrite the document
    tools/build_feature_descriptions.py --check   fail when the document is out of date
"""

import argparse
import os
import re
import sys
from xml.sax.saxutils import escape, quoteattr

HERE = os.path.dirname(os.path.abspath(__file__))
TABLE = os.path.join(HERE, 'feature_descriptions.tsv')
DOCUMENT = os.path.join(HERE, '..', 'resources', 'documents', 'FeatureDescriptionsDocument.xml')

# The units the subattribute panel turns into a suffix; anything else would show none.
UNITS = ('', 'Degrees', 'Percent', 'Seconds', 'Hertz', 'RPM')
# The loader keeps a text only when it holds a letter or a digit.
MEANINGFUL = re.compile('[A-Za-z0-9]')
COLUMNS = 7


class TableError(Exception):
    pass


def read_table(path):
    rows = []
    with open(path, encoding='utf-8', newline='') as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip('\n')
            if not line or line.startswith('#'):
                continue
            cells = line.split('\t')
            if len(cells) != COLUMNS:
                raise TableError(f'line {number}: {len(cells)} columns, expected {COLUMNS}')
            rows.append((number, cells))
    return rows


def check_rows(rows):
    keys = {}
    groups = {}
    previous_group = None
    for number, (category, group, feature, short, unit, default, description) in rows:
        where = f'line {number}'
        for name, value in (('category', category), ('group', group), ('feature', feature),
                            ('description', description)):
            if not value.strip():
                raise TableError(f'{where}: empty {name}')
        for name, value in (('feature', feature), ('description', description), ('default', default)):
            if value != value.strip():
                raise TableError(f'{where}: {name} has leading or trailing blanks')
        if not MEANINGFUL.search(description):
            raise TableError(f'{where}: description holds no letter or digit')
        if default and not MEANINGFUL.search(default):
            raise TableError(f'{where}: default value holds no letter or digit')
        if unit not in UNITS:
            raise TableError(f'{where}: unknown unit {unit!r}')
        if len(short) > 8:
            raise TableError(f'{where}: short name {short!r} is longer than 8 characters')
        key = feature.upper().replace(' ', '')
        if key in keys:
            raise TableError(f'{where}: feature {feature!r} has the same key as line {keys[key]}')
        keys[key] = number
        if group != previous_group:
            if group in groups:
                raise TableError(f'{where}: group {group!r} is split; its rows must stand together')
            groups[group] = (category, description)
        elif groups[group] != (category, description):
            raise TableError(f'{where}: group {group!r} changes its category or description')
        previous_group = group


def build_document(rows):
    out = ['<?xml version="1.0" encoding="UTF-8" standalone="yes"?>',
           '<!-- Built by tools/build_feature_descriptions.py from tools/feature_descriptions.tsv;'
           ' change the table and build again. -->',
           '<Features>']
    category = group = None
    for _, (row_category, row_group, feature, short, unit, default, description) in rows:
        if row_group != group or row_category != category:
            if group is not None:
                out.append('    </FeatureGroup>')
        if row_category != category:
            if category is not None:
                out.append('  </FeatureCategory>')
            out.append(f'  <FeatureCategory FeatureCategoryName={quoteattr(row_category)}>')
            category = row_category
            group = None
        if row_group != group:
            out.append(f'    <FeatureGroup FeatureGroupName={quoteattr(row_group)}>')
            out.append(f'      <FeatureGroupName_8>{escape(short)}</FeatureGroupName_8>')
            out.append(f'      <DefaultFeature FeatureName={quoteattr(feature)}/>')
            out.append(f'      <FeatureGroupDescription>{escape(description)}</FeatureGroupDescription>')
            group = row_group
        out.append(f'      <Feature FeatureName={quoteattr(feature)}>')
        unit_attribute = f' UnitName={quoteattr(unit)}' if unit else ''
        if default:
            out.append(f'        <DefaultValue{unit_attribute}>{escape(default)}</DefaultValue>')
        else:
            out.append(f'        <DefaultValue{unit_attribute}/>')
        out.append(f'        <FeatureName_8>{escape(short)}</FeatureName_8>')
        out.append('      </Feature>')
    if group is not None:
        out.append('    </FeatureGroup>')
    if category is not None:
        out.append('  </FeatureCategory>')
    out.append('</Features>')
    return '\n'.join(out) + '\n'


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('--table', default=TABLE)
    parser.add_argument('--output', default=DOCUMENT)
    parser.add_argument('--check', action='store_true', help='compare with the document instead of writing it')
    args = parser.parse_args()
    try:
        rows = read_table(args.table)
        check_rows(rows)
    except TableError as e:
        print(f'{args.table}: {e}', file=sys.stderr)
        return 1
    text = build_document(rows)
    if args.check:
        try:
            with open(args.output, encoding='utf-8', newline='') as f:
                current = f.read()
        except OSError as e:
            print(f'{args.output}: {e.strerror}', file=sys.stderr)
            return 1
        if current != text:
            print(f'{args.output} is out of date; run {sys.argv[0]}', file=sys.stderr)
            return 1
        return 0
    with open(args.output, 'w', encoding='utf-8', newline='\n') as f:
        f.write(text)
    print(f'{len(rows)} features written to {os.path.relpath(args.output)}')
    return 0


if __name__ == '__main__':
    sys.exit(main())
