# Entry points, all for a fresh Debian 12 machine as root:
#   make play       installs dependencies, builds (RelWithDebInfo, build/), runs a headless play session
#                   of one game day (three sessions of three races) on the default phone
#   make test       installs dependencies, builds for CI (-O1, no debug info, lld, build-ci/), runs every test
#   make test-asan  the same under AddressSanitizer and UndefinedBehaviorSanitizer (build-asan/)
#   make bench      the benchmarks, in the optimised build of make play
JOBS ?= $(shell nproc)
PLAY_ARGS ?=
# The default phone: a new player's first session rides the tutorial, leaves it by its end page's
# return button and races on.
PLAY_DEVICE ?= data/device/default.json
# Game days to live (three sessions each); 0 plays one session.
PLAY_DAYS ?= 1

.PHONY: deps configure build play test test-asan bench clean

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake --preset default

build: configure
	cmake --build build -j $(JOBS)

play: build
	./build/app/zandrove play --device $(PLAY_DEVICE) --days $(PLAY_DAYS) $(PLAY_ARGS)

test: deps
	cmake --preset ci
	cmake --build build-ci -j $(JOBS)
	ctest --preset ci -j $(JOBS)

test-asan: deps
	cmake --preset asan
	cmake --build build-asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench: build
	./build/bench/zandrove-bench

clean:
	rm -rf build build-ci build-asan build-nounity
