# The two commands of the README: `make run` and `make test`.
JOBS ?= $(shell nproc)

.PHONY: run test build-release build-debug deps bench clean install fuzz crashtest

deps:
	@tools/install-deps

build-release: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

build-debug: deps
	cmake --preset debug >/dev/null
	cmake --build --preset debug -j $(JOBS)

run: build-release
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ] && [ -z "$$SDL_VIDEODRIVER" ]; then \
	  echo "No display found. Run the game without a window: build/release/pinfall --headless"; exit 1; \
	fi
	build/release/pinfall $(ARGS)

test: build-debug
	ctest --preset debug -j $(JOBS)

bench: build-release
	@for b in build/release/bench/*/bench_*; do [ -x "$$b" ] && "$$b"; done

# The game, its assets, fonts, desktop entry, icons and metainfo under PREFIX (bin/, share/).
PREFIX ?= /usr/local
install: build-release
	cmake --install build/release --prefix $(PREFIX)

clean:
	rm -rf build

# libFuzzer targets (clang, own build folder build/fuzz), each run FUZZ_SECONDS (default 60).
fuzz:
	fuzz/run

# The saved game under SIGKILL at random moments and inside the store's writes, for CRASH_SECONDS (default 120).
crashtest: build-release
	python3 tools/crashtest/crashtest.py --game build/release/pinfall \
	  --shim build/release/tools/crashtest/libpinfall_killshim.so --seconds $${CRASH_SECONDS:-120}
