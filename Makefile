# `make run` builds and runs the headless client against the development server, through the
# login road to the first screen; `make test` builds and runs every test.
JOBS ?= $(shell nproc)
PRESET ?= default

.PHONY: deps build run play tutorial tour test bench sanitize clean

deps:
	@scripts/install-deps

build: deps
	@cmake --preset $(PRESET) >/dev/null
	@cmake --build --preset $(PRESET) -j $(JOBS)

# The phone the client runs on: its language (cn, tw, en, ru, fa) and device class (normal, low).
CLIENT_LANGUAGE ?= cn
CLIENT_DEVICE ?= normal
PHONE = --language $(CLIENT_LANGUAGE) --device $(CLIENT_DEVICE)

# Free ports, a fresh key-value store (so that every run shows the whole road), the real clock,
# and time limits on both programs: the client gives up after 60 s, the server stops it at 90 s.
RUN_DIR = build/$(PRESET)/run
run: build
	@rm -rf $(RUN_DIR) && mkdir -p $(RUN_DIR)
	@XDG_CACHE_HOME=$(RUN_DIR) ./build/$(PRESET)/apps/dev-server/dev-server \
		--http-port 0 --list-port 0 --game-port 0 --time-limit 90 -- \
		./build/$(PRESET)/apps/headless-client/headless-client \
		--dev-server --account dev $(PHONE) --real-clock --until-first-screen --seconds 60

# The road past the first screen (headless-client --play): the same set-up as run, on the virtual
# clock, with time limits of 300 s of game time for the client and 120 s for the server.
play: build
	@rm -rf $(RUN_DIR) && mkdir -p $(RUN_DIR)
	@XDG_CACHE_HOME=$(RUN_DIR) ./build/$(PRESET)/apps/dev-server/dev-server \
		--http-port 0 --list-port 0 --game-port 0 --time-limit 120 -- \
		./build/$(PRESET)/apps/headless-client/headless-client \
		--dev-server --account dev $(PHONE) --play --seconds 300

# A new player's tutorial (headless-client --tutorial), as a new account, set up as play is, with
# 300 s of game time for the client and 120 s for the server.
tutorial: build
	@rm -rf $(RUN_DIR) && mkdir -p $(RUN_DIR)
	@XDG_CACHE_HOME=$(RUN_DIR) ./build/$(PRESET)/apps/dev-server/dev-server \
		--http-port 0 --list-port 0 --game-port 0 --time-limit 120 -- \
		./build/$(PRESET)/apps/headless-client/headless-client \
		--dev-server --account newcomer $(PHONE) --tutorial --seconds 300

# Every screen a player opens from the home screen (headless-client --tour), set up as play is,
# with 240 s of game time for the client and 120 s for the server.
tour: build
	@rm -rf $(RUN_DIR) && mkdir -p $(RUN_DIR)
	@XDG_CACHE_HOME=$(RUN_DIR) ./build/$(PRESET)/apps/dev-server/dev-server \
		--http-port 0 --list-port 0 --game-port 0 --time-limit 180 -- \
		./build/$(PRESET)/apps/headless-client/headless-client \
		--dev-server --account dev $(PHONE) --tour --seconds 400

test: build
	@ctest --preset $(PRESET) -j $(JOBS)

# Benchmarks: an optimised build (no -Werror), each program pinned to one core, every benchmark
# repeated and reported by its median (BENCH_CPU, BENCH_REPETITIONS to choose).
BENCH_CPU ?= 1
BENCH_REPETITIONS ?= 9
bench: deps
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)
	@for b in build/release/bench/bench_*; do \
		[ -f "$$b" ] && [ -x "$$b" ] || continue; \
		taskset -c $(BENCH_CPU) $$b --benchmark_repetitions=$(BENCH_REPETITIONS) \
			--benchmark_report_aggregates_only=true || exit 1; \
	done

sanitize:
	@$(MAKE) test PRESET=sanitize

clean:
	@rm -rf build
