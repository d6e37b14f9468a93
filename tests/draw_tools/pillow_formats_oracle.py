#!/usr/bin/env python3
"""Compares THtImage's format recognition with Pillow on images Pillow writes.

Usage: pillow_formats_oracle.py PROBE
PROBE prints "<file>\t<format>\t<IsImage 0|1>" for each file it is given.
"""
import subprocess
import sys
import tempfile
from pathlib import Path

from PIL import Image

# Pillow's format name -> (the format GetFormat gives, what IsImage answers).
EXPECTED = {
    "PNG": ("hifPNG", "1"),
    "JPEG": ("hifJPEG", "1"),
    "GIF": ("hifGIF", "1"),
    "BMP": ("hifBitmap", "1"),
    "ICO": ("hifIcon", "0"),
    "TIFF": ("hifUnknown", "1"),
}
SIZES = [(1, 1), (16, 16), (33, 7)]
MODES = {"PNG": ["RGB", "RGBA", "L", "P"], "JPEG": ["RGB", "L"], "GIF": ["P", "L"],
         "BMP": ["RGB", "L", "P"], "ICO": ["RGBA"], "TIFF": ["RGB", "L", "RGBA"]}


def main():
    probe = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        files = []
        for fmt, modes in MODES.items():
            for mode in modes:
                for width, height in SIZES:
                    path = Path(folder) / f"{mode}-{width}x{height}.{fmt.lower()}"
                    # An icon holds only the sizes it is asked for.
                    options = {"sizes": [(width, height)]} if fmt == "ICO" else {}
                    Image.new(mode, (width, height)).save(path, fmt, **options)
                    with Image.open(path) as reread:
                        assert reread.format == fmt, (path, reread.format)
                    files.append((str(path), fmt))
        output = subprocess.run([probe] + [f for f, _ in files], check=True, capture_output=True,
                                text=True).stdout.splitlines()
        failures = 0
        for (path, fmt), line in zip(files, output, strict=True):
            name, format_name, is_image = line.split("\t")
            assert name == path
            if (format_name, is_image) != EXPECTED[fmt]:
                failures += 1
                print(f"{path}: Pillow {fmt}, ours {format_name} IsImage={is_image}, "
                      f"expected {EXPECTED[fmt]}")
        print(f"{len(files)} images, {failures} mismatches")
        return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
