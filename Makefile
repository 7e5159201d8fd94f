# The two commands of the README. Everything else is CMake.
JOBS ?= $(shell nproc)

.PHONY: run test

run:
	@scripts/deps.sh
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target zantelo
	@scripts/run-game.sh build/release/app/zantelo $(ARGS)

test:
	@scripts/deps.sh
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ctest --preset asan
