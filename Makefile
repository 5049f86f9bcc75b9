# Entry points: `make run` and `make test` do all set-up on a fresh Debian 12
# machine (as root, or with sudo), then build and run.
.PHONY: all deps build run writer test bench docs clean fuzz

all: build

deps:
	@scripts/install-deps.sh

build: deps
	@scripts/configure-and-build.sh program

run: build
	@scripts/run-program.sh

# The example word processor on the public widget (examples/writer).
writer: build
	@scripts/run-program.sh kest-writer

# The API reference of the public headers, in build/docs/html.
docs:
	@scripts/install-deps.sh doxygen
	@mkdir -p build/docs
	@doxygen docs/Doxyfile
	@echo "API reference: build/docs/html/index.html"

test: deps
	@scripts/run-tests.sh

bench: build
	@build/bin/kest-bench
	@build/bin/kest-rtf-bench
	@build/bin/kest-html-bench
	@build/bin/kest-keystroke-bench
	@build/bin/kest-long-line-bench
	@build/bin/kest-memory-bench
	@build/bin/kest-script-bench

fuzz:
	@scripts/run-fuzz.sh

clean:
	rm -rf build build-asan
