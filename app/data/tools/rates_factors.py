#!/usr/bin/env python3
"""Writes the interest-accrued factor tables of the shipped rates database
(data/rates/NSC_Factor.csv, KVP_Factor.csv, RD_Factor.csv) from the rate rows
beside them. Run it by hand after changing RDIntRates.csv, NSCInterestRates.csv
or KVPInterestRates.csv; the build reads only the CSV files it writes.

    python3 app/data/tools/rates_factors.py [data/rates]

A factor row is the interest that accrues in certificate or account year
AfterYear + 1 on Amount, for purchases or openings on or after Date_efrom:
AfterYear 0 is the first year, which the interest-accrued report counts in the
financial year of purchase. Each year is rounded to the paisa and the last year
takes what is left, so a row's years add up to the shipped maturity value.
"""

import os
import sys
from decimal import ROUND_HALF_EVEN, Decimal

# Yearly interest of Rs 100 as the NSC VIII rules publish it
# (rates-history.md, section 5). Their sum is the gazette's own: for 15.1.2000
# it is 0.08 below the published maturity value, for 1.3.2002 0.01 below.
NSC_PUBLISHED_YEARS = {
    "08/05/1989": ["12.40", "13.90", "15.60", "17.50", "19.70", "22.40"],
    "15/01/2000": ["11.30", "12.50", "14.00", "15.58", "17.35", "19.31"],
    "01/03/2002": ["9.20", "10.05", "10.97", "11.98", "13.09", "14.29"],
    "01/12/2011": ["8.58", "9.31", "10.11", "10.98", "11.92"],
}
PAISA = Decimal("0.01")


def rows(path):
    header = None
    for line in open(path, encoding="utf-8"):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        cells = [c.strip() for c in line.split(",")]
        if header is None:
            header = cells
            continue
        yield dict(zip(header, cells))


def ymd(dmy):
    d, m, y = dmy.split("/")
    return (int(y), int(m), int(d))


def paisa(x):
    return Decimal(repr(x)).quantize(PAISA, rounding=ROUND_HALF_EVEN)


def years_to_total(values, total):
    """Rounds every year but the last, which takes what is left of total."""
    out = [paisa(v) for v in values[:-1]]
    out.append(Decimal(total) - sum(out, Decimal(0)))
    return out


def write(path, table, notes, lines):
    # The report reads the latest row of a year dated on or before the
    # purchase: a shorter term's later years are written as 0, or an older
    # date's longer term would be read for them.
    last = max(year for _, year, _, _ in lines)
    padded = []
    for i, line in enumerate(lines):
        padded.append(line)
        date, year, _, amount = line
        if i + 1 == len(lines) or lines[i + 1][0] != date:
            padded += [(date, y, Decimal("0"), amount) for y in range(year + 1, last + 1)]
    lines = padded
    notes = notes + ["The years after a row's term are 0, so that no older date's longer term",
                     "is read for them."]
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        for n in notes:
            f.write("# " + n + "\n" if n else "#\n")
        f.write("Date_efrom,AfterYear,%s,Amount\n" % table)
        for date, year, factor, amount in lines:
            f.write("%s,%d,%s,%s\n" % (date, year, factor, amount))


def nsc(folder):
    out = []
    for r in rows(os.path.join(folder, "NSCInterestRates.csv")):
        date = r["NSC_InterestDate"]
        rate = float(r["NSC_InterestRates"])
        years = int(float(r["NSC_NoOfYears"]))
        face = Decimal(r["NSC_Amount"])
        gain = Decimal(r["NSC_MaturityValue"]) - face
        if date in NSC_PUBLISHED_YEARS:
            ys = [(Decimal(v) * face / 100).quantize(PAISA) for v in NSC_PUBLISHED_YEARS[date]]
        else:
            # Half-yearly compounding to 31.3.2016, yearly from 1.4.2016.
            if ymd(date) < (2016, 4, 1):
                grow = lambda k: float(face) * (1 + rate / 200) ** (2 * k)
            else:
                grow = lambda k: float(face) * (1 + rate / 100) ** k
            ys = years_to_total([grow(k) - grow(k - 1) for k in range(1, years + 1)], gain)
        out += [(date, k, y, face) for k, y in enumerate(ys)]
    write(os.path.join(folder, "NSC_Factor.csv"), "NSC_Factor", [
        "NSC VIII interest accrued by certificate year: NSC_Factor is the interest",
        "of year AfterYear + 1 on Amount, for certificates bought on or after",
        "Date_efrom. Written by app/data/tools/rates_factors.py from",
        "NSCInterestRates.csv; change that file or the script, not this one.",
        "Source: rates-history.md, section 5. Where the NSC VIII rules publish the",
        "yearly interest (8.5.1989, 15.1.2000, 1.3.2002, 1.12.2011) it is used as",
        "published; those of 15.1.2000 and 1.3.2002 add up to 0.80 and 0.10 per",
        "1000 below the published maturity value, as the gazette prints them.",
        "Other rows: half-yearly compounding to 31.3.2016, yearly from 1.4.2016",
        "(the OM's compounding column), each year to the paisa, the last year",
        "making up the shipped maturity value.",
        "The 10-year NSC IX has no factor table of its own: the report reads this",
        "one for every NSC, so a 10-year certificate gets the 5-year factors of",
        "its date for its first five years and none after.",
    ], out)


def kvp(folder):
    out = []
    for r in rows(os.path.join(folder, "KVPInterestRates.csv")):
        date = r["KVP_InterestDate"]
        months = round(float(r["KVP_NoOfYears"]) * 12)
        face = Decimal(r["KVP_Amount"])
        gain = Decimal(r["KVP_MaturityValue"]) - face
        value = lambda t: float(face) * 2 ** (t / months)
        count = -(-months // 12)
        ys = years_to_total([value(min(12 * k, months)) - value(12 * (k - 1)) for k in range(1, count + 1)], gain)
        out += [(date, k, y, face) for k, y in enumerate(ys)]
    write(os.path.join(folder, "KVP_Factor.csv"), "KVP_Factor", [
        "Kisan Vikas Patra interest accrued by certificate year: KVP_Factor is the",
        "interest of year AfterYear + 1 on Amount, for certificates bought on or",
        "after Date_efrom. Written by app/data/tools/rates_factors.py from",
        "KVPInterestRates.csv; change that file or the script, not this one.",
        "Source: rates-history.md, section 6: the money doubles in the row's",
        "months with yearly compounding, so the value after t months is",
        "Amount x 2^(t / months). Each year to the paisa; the last, part year",
        "makes up the maturity value of twice the amount.",
    ], out)


def rd(folder):
    out = []
    instalment = Decimal(1000)
    for r in rows(os.path.join(folder, "RDIntRates.csv")):
        date = r["Date_wef"]
        rate = float(r["RD_INTRATES"])
        years = int(float(r["RD_NoOfYears"]))
        # The maturity value is stored per Rs 10 a month.
        gain = Decimal(r["RD_AmountPayable"]) * 100 - instalment * 12 * years
        q = (1 + rate / 400) ** (1 / 3)

        def balance(m):
            return float(instalment) * sum(q ** k for k in range(1, m + 1))

        ys = years_to_total([balance(12 * y) - balance(12 * (y - 1)) - 12 * float(instalment)
                             for y in range(1, years + 1)], gain)
        out += [(date, k, y, instalment) for k, y in enumerate(ys)]
    write(os.path.join(folder, "RD_Factor.csv"), "RD_Factor", [
        "Recurring deposit interest accrued by account year: RD_Factor is the",
        "interest of year AfterYear + 1 on a monthly instalment of Amount, for",
        "accounts opened on or after Date_efrom. Written by",
        "app/data/tools/rates_factors.py from RDIntRates.csv; change that file or",
        "the script, not this one.",
        "Source: rates-history.md, section 2: quarterly compounding, each",
        "instalment growing by (1 + r/400)^(1/3) a month, the rule that gives the",
        "published maturity values. Each year to the paisa; the last year makes up",
        "the shipped maturity value (RD_AmountPayable x 100 for Rs 1000 a month).",
    ], out)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "..", "data", "rates")
    nsc(folder)
    kvp(folder)
    rd(folder)


if __name__ == "__main__":
    main()
