# Set-up and everyday commands: `make run` plays, `make test` runs every test. Both install what is missing first;
# `make build` only builds.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test test-repeat sanitize fuzz soak screenshots fresh-check package-check bench install deb \
	clean web web-deps web-serve

all: build

# The Debian packages the game, its tools and its tests need (scripts/install-deps.sh); nothing when all are there.
deps:
	@bash scripts/install-deps.sh

# CMake's own output is kept quiet unless the configure step fails, when all of it is shown.
configure:
	@out=$$(cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo 2>&1) || { printf '%s\n' "$$out" >&2; exit 1; }

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The packages first, then the build: one after the other, whatever -j says.
ready = @$(MAKE) --no-print-directory deps && $(MAKE) --no-print-directory build

run:
	$(ready)
	$(BUILD)/game/nibbex

# The web page in $(BUILD)/web/ (index.html, nibbex.js, nibbex.wasm, nibbex.data with the packed pictures and
# sounds): the same sources built by Debian's emscripten in $(BUILD)/web-cmake, with the pictures and sounds the
# desktop build's generator made, and the numbers its script shares with the game (tools/webnumbers). NODE_PATH lets
# emscripten's linker find Debian's acorn under any node.
WEB_NODE_PATH = /usr/share/nodejs$(if $(NODE_PATH),:$(NODE_PATH))
web: web-deps
	@$(MAKE) --no-print-directory configure
	@cmake --build $(BUILD) --target game_assets web_numbers -j $(JOBS)
	@out=$$(NODE_PATH=$(WEB_NODE_PATH) emcmake cmake -S . -B $(BUILD)/web-cmake -DCMAKE_BUILD_TYPE=Release \
	  -DNIBBEX_GAME_ASSETS=$(abspath $(BUILD))/game -DNIBBEX_WEB_DIR=$(abspath $(BUILD))/web 2>&1) || \
	  { printf '%s\n' "$$out" >&2; exit 1; }
	@NODE_PATH=$(WEB_NODE_PATH) cmake --build $(BUILD)/web-cmake -j $(JOBS)

web-deps: deps
	@bash scripts/install-web-deps.sh

# The page on http://127.0.0.1:$(WEB_PORT)/ for trying it; Ctrl+C stops the server.
WEB_PORT ?= 8000
web-serve: web
	node web/serve.js $(BUILD)/web $(WEB_PORT)

# Twice as many tests as cores at a time: the end-to-end scripts spend most of their time waiting on a game in its
# window, and the cores would idle while they wait.
CTEST_JOBS ?= $(shell echo $$(( $(JOBS) * 2 )))

# After the normal tests, the same suites again under AddressSanitizer + UndefinedBehaviorSanitizer (build-asan)
# and the frightened-timer play tests under ThreadSanitizer (build-tsan): scripts/sanitize.sh.
test:
	$(ready)
	@$(MAKE) --no-print-directory web
	cd $(BUILD) && ctest --output-on-failure -j $(CTEST_JOBS)
	@JOBS=$(JOBS) bash scripts/sanitize.sh

# The normal ctest suite (end-to-end and browser tests included) RUNS times in a row (default 20), with each test's
# failures counted (scripts/test-repeat.sh); STRESS=1 keeps every core busy beside it.
test-repeat:
	$(ready)
	@$(MAKE) --no-print-directory web
	@bash scripts/test-repeat.sh $(BUILD)

sanitize: deps
	@JOBS=$(JOBS) bash scripts/sanitize.sh

# libFuzzer on the maze file, preferences and font strip readers (bytes in memory) and the menu's key and tap
# handlers, FUZZ_SECONDS (default 300) each, in build-fuzz.
fuzz: deps
	@bash scripts/fuzz.sh

# The real game in an Xvfb window for SOAK_MINUTES (default 10) of random play; checks exit, preferences, memory.
soak:
	$(ready)
	@bash scripts/soak.sh $(BUILD)/game

# The README's pictures (docs/*.png), taken from the real game under Xvfb: rerun after an art change.
screenshots:
	$(ready)
	@bash scripts/screenshots.sh $(BUILD)/game docs

# A fresh Debian 12 root (debootstrap, in build-fresh/) that clones HEAD and runs `make test` and `make run`.
fresh-check:
	@bash scripts/fresh-check.sh

# The Debian package on a fresh Debian 12 root (build-fresh/package-root): installed with apt, played by an ordinary
# user on a desktop larger than the game, then purged; not part of `make test` (root, the package mirror, minutes).
package-check:
	@bash scripts/package-check.sh

# The desktop's programs under bench/, then the web page's figures in headless chromium (bench/web.js); every
# figure is printed before the status says whether any target was missed.
bench:
	$(ready)
	@$(MAKE) --no-print-directory web
	cmake --build $(BUILD) --target benchmarks -j $(JOBS)
	@status=0; bash bench/run.sh $(BUILD) || status=1; echo "== web page"; \
	  node bench/web.js $(BUILD)/web $(BUILD)/game || status=1; exit $$status

# The game, its maze checker, pictures, sounds, launcher, metadata, icons and manual pages under PREFIX (bin/ and
# share/), staged under DESTDIR when one is given: CMake's install rules (dist/CMakeLists.txt).
PREFIX ?= /usr/local
install:
	$(ready)
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# The Debian package, built the Debian way from debian/ (dpkg-buildpackage -b -us -uc), into build-deb/.
deb: deps
	@JOBS=$(JOBS) bash scripts/make-deb.sh build-deb

# Every build folder: the game's, the sanitizers', the fuzzers', the Debian package's and the fresh-machine checks'. The last may hold
# two chroots with file systems mounted in them; their own scripts unmount them first and refuse while any stays.
clean:
	@if [ -d build-fresh/root ]; then bash scripts/fresh-check.sh --clean; fi
	@if [ -d build-fresh/package-root ]; then bash scripts/package-check.sh --clean; fi
	rm -rf $(BUILD) build build-asan build-tsan build-fuzz build-deb build-fresh
