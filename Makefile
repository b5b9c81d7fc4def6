# `make run` builds and runs the headless client; `make test` builds and runs every test.
JOBS ?= $(shell nproc)
PRESET ?= default

.PHONY: deps build run test bench sanitize clean

deps:
	@scripts/install-deps

build: deps
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	@./build/$(PRESET)/apps/headless-client/headless-client

test: build
	@ctest --preset $(PRESET) -j $(JOBS)

bench: build
	@for b in build/$(PRESET)/bench/bench_*; do $$b; done

sanitize:
	@$(MAKE) test PRESET=sanitize

clean:
	@rm -rf build
