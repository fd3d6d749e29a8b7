#!/usr/bin/env python3
"""Checks every shader of the desktop renderer against OpenGL ES 3.00, so the renderer can follow the game to phones.

The renderer keeps each shader as a raw string constant named k...VertexShader or k...FragmentShader in
engine/sdl/*.cpp, written without its #version line (the window picks "#version 300 es" or "#version 330 core").
Each is compiled here with glslangValidator as "#version 300 es" + source. Exit 0 when all build, 1 otherwise,
77 (skipped) when glslangValidator is missing."""
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

SHADER = re.compile(r'k(\w*?)(Vertex|Fragment)Shader\s*=\s*R"(\w*)\((.*?)\)\3"', re.S)


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent)
    validator = shutil.which("glslangValidator")
    if validator is None:
        print("glslangValidator is missing (scripts/setup-debian.sh installs glslang-tools)")
        return 77
    shaders = []
    for path in sorted((root / "engine" / "sdl").glob("*.cpp")):
        for match in SHADER.finditer(path.read_text()):
            shaders.append((f"{path.name}: k{match[1]}{match[2]}Shader", match[2], match[4]))
    if not shaders:
        print("no shaders found in engine/sdl/*.cpp")
        return 1
    failed = 0
    with tempfile.TemporaryDirectory() as folder:
        for name, stage, source in shaders:
            file = pathlib.Path(folder) / ("shader.vert" if stage == "Vertex" else "shader.frag")
            file.write_text("#version 300 es\n" + source)
            done = subprocess.run([validator, str(file)], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
            if done.returncode != 0:
                failed += 1
                print(f"{name} does not build as GLSL ES 3.00:\n{done.stdout}")
            else:
                print(f"{name}: builds as GLSL ES 3.00")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
