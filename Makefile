# `make run` builds and runs the headless client against the development server, through the
# login road to the first screen; `make test` builds and runs every test.
JOBS ?= $(shell nproc)
PRESET ?= default

.PHONY: deps build run test bench sanitize clean

deps:
	@scripts/install-deps

build: deps
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET) -j $(JOBS)

# Free ports, a fresh key-value store (so that every run shows the whole road), the real clock,
# and time limits on both programs: the client gives up after 60 s, the server stops it at 90 s.
RUN_DIR = build/$(PRESET)/run
run: build
	@rm -rf $(RUN_DIR) && mkdir -p $(RUN_DIR)
	@XDG_CACHE_HOME=$(RUN_DIR) ./build/$(PRESET)/apps/dev-server/dev-server \
		--http-port 0 --list-port 0 --game-port 0 --time-limit 90 -- \
		./build/$(PRESET)/apps/headless-client/headless-client \
		--dev-server --account dev --real-clock --until-first-screen --seconds 60

test: build
	@ctest --preset $(PRESET) -j $(JOBS)

bench: build
	@for b in build/$(PRESET)/bench/bench_*; do $$b; done

sanitize:
	@$(MAKE) test PRESET=sanitize

clean:
	@rm -rf build
