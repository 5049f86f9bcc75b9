# Entry points: `make run` and `make test` do all set-up on a fresh Debian 12
# machine (as root, or with sudo), then build and run.
.PHONY: all deps build run test bench clean fuzz

all: build

deps:
	@scripts/install-deps.sh

build: deps
	@scripts/configure-and-build.sh program

run: build
	@scripts/run-program.sh

test: deps
	@scripts/run-tests.sh

bench: build
	@build/bin/kest-bench
	@build/bin/kest-rtf-bench
	@build/bin/kest-html-bench
	@build/bin/kest-keystroke-bench
	@build/bin/kest-long-line-bench
	@build/bin/kest-memory-bench

fuzz:
	@scripts/run-fuzz.sh

clean:
	rm -rf build build-asan
