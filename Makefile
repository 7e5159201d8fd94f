# The two commands of the README. Everything else is CMake.
JOBS ?= $(shell nproc)

.PHONY: run test web web-serve web-test

run:
	@scripts/deps.sh
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS) --target zantelo
	@scripts/run-game.sh build/release/app/zantelo $(ARGS)

test:
	@scripts/deps.sh
	@scripts/format-check.sh
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ctest --preset asan
	@JOBS=$(JOBS) scripts/tidy-check.sh build/asan

# The game as a web page (build/web/), built with emscripten; see README.
WEB_JOBS ?= 4

web:
	@JOBS=$(WEB_JOBS) scripts/web-build.sh

web-serve: web
	@scripts/web-serve.sh

web-test: web
	@JOBS=$(WEB_JOBS) scripts/web-test.sh
