# The layers of src/, bottom to top: the one table that both the build
# (CMakeLists.txt) and tools/check-layers read.  Each row is a folder and the
# rows below it that it builds on; a file may include the files of its own
# folder and of every folder its row reaches, directly or through the rows
# it names, and nothing else.  Each folder is one library, linked with the
# libraries of the folders it names.  A row is written "FOLDER: FOLDERS..."
# on a line of its own.  Files at the top of src/ (the mains) may include
# anything.
set(ORBITS_LAYERS
  # The model: the program itself, without any front-end.
  "machine:"
  "core: machine"
  "canvas: machine"
  "console: canvas"
  "program: console core"
  "dialogue: program"
  "presentation: program"
  "app: dialogue presentation"
  # The front-ends: the operating system, the outputs of a run, the English
  # help, what every front-end does alike, then the leaves (which never see
  # each other) and the launch, which alone sees them.
  "frontends/platform:"
  "frontends/outputs: frontends/platform app"
  "frontends/help: app"
  "frontends/run: frontends/outputs frontends/help"
  "frontends/headless: frontends/run"
  "frontends/terminal: frontends/run"
  "frontends/window: frontends/run"
  "frontends/web: frontends/run"
  "frontends/launch: frontends/headless frontends/terminal frontends/window"
)
