# Set-up and everyday commands: `make run` plays, `make test` runs every test. Both install what is missing.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps build run test sanitize fuzz soak screenshots fresh-check bench clean

all: build

deps:
	@bash scripts/install-deps.sh

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/game/nibbex

# After the normal tests, the same suites again under AddressSanitizer + UndefinedBehaviorSanitizer (build-asan)
# and the frightened-timer play tests under ThreadSanitizer (build-tsan): scripts/sanitize.sh.
test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@JOBS=$(JOBS) bash scripts/sanitize.sh

sanitize: deps
	@JOBS=$(JOBS) bash scripts/sanitize.sh

# libFuzzer on the maze file, preferences and font strip readers (bytes in memory) and the menu's key and tap
# handlers, FUZZ_SECONDS (default 300) each, in build-fuzz.
fuzz: deps
	@bash scripts/fuzz.sh

# The real game in an Xvfb window for SOAK_MINUTES (default 10) of random play; checks exit, preferences, memory.
soak: build
	@bash scripts/soak.sh $(BUILD)/game

# The README's pictures (docs/*.png), taken from the real game under Xvfb: rerun after an art change.
screenshots: build
	@bash scripts/screenshots.sh $(BUILD)/game docs

# A fresh Debian 12 root (debootstrap, in build-fresh/) that clones HEAD and runs `make test` and `make run`.
fresh-check:
	@bash scripts/fresh-check.sh

bench: build
	cmake --build $(BUILD) --target benchmarks -j $(JOBS)
	bash bench/run.sh $(BUILD)

clean:
	rm -rf $(BUILD)
