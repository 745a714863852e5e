# Two entry points, both for a fresh Debian 12 machine as root:
#   make play   installs dependencies, builds, and runs a headless play session
#   make test   installs dependencies, builds, and runs every test through CTest
JOBS ?= $(shell nproc)
PLAY_ARGS ?=

.PHONY: deps configure build play test bench clean

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake --preset default

build: configure
	cmake --build build -j $(JOBS)

play: build
	./build/app/zandrove play $(PLAY_ARGS)

test: build
	ctest --test-dir build --output-on-failure -j $(JOBS)

bench: build
	./build/bench/zandrove-bench

clean:
	rm -rf build
