# Two commands on a fresh machine: `make run` builds and starts the magazine,
# `make test` builds and runs every test (plain and sanitizer builds).
BUILD ?= build
SANITIZE_BUILD ?= build-sanitize
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps hosting-deps build run web test test-plain test-sanitize soak fuzz bench install clean

# What the build, the tests and the benchmarks need from Debian's packages;
# `make deps` (run by `make run` and `make test`) installs what is missing.
# fonts-pc gives the web edition its VGA font; chromium, chromium-driver and
# ansilove are the browser tests' browser and the art pack's second renderer.
# mandoc lints the manual pages in CI.
PACKAGES = build-essential cmake libgtest-dev googletest libbenchmark-dev libvterm-dev tmux valgrind \
	fonts-pc chromium chromium-driver ansilove mandoc

all: build

deps:
	@missing=""; \
	if command -v dpkg >/dev/null 2>&1; then \
	  for p in $(PACKAGES); do dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	fi; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  if [ "$$(id -u)" = 0 ]; then sudo=; else sudo=sudo; fi; \
	  DEBIAN_FRONTEND=noninteractive $$sudo apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $$sudo apt-get install -y -qq $$missing; \
	fi

# The daemons and clients of the hosting test (tests/hosting), which is
# skipped where they are missing. Not part of deps: on a machine with an init
# system, installing them starts sshd and inetd's telnet service for every
# account of the machine; stop those (systemctl disable --now ssh
# openbsd-inetd) where they are not wanted.
HOSTING_PACKAGES = openssh-server openssh-client openbsd-inetd inetutils-telnetd inetutils-telnet socat
hosting-deps:
	$(MAKE) deps PACKAGES="$(HOSTING_PACKAGES)"

# The project's own builds treat warnings as errors and hold the complete
# issue (an item of the catalogue not written, or with the wrong number of
# Pages, fails the build); the options are given on every run, so a build
# folder configured without them gets them too.
PROJECT_OPTIONS = -DZEMBROWIX_WERROR=ON -DZEMBROWIX_COMPLETE_ISSUE=ON

CONFIGURE = cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(PROJECT_OPTIONS)

build: deps
	$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS)

# Only the program itself: a reader need not wait for the tests and the
# benchmarks to compile.
run: deps
	$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS) --target zembrowix
	./$(BUILD)/zembrowix

# The web edition and the art pack, in $(BUILD)/web: serve it as it is.
web: deps
	$(CONFIGURE)
	cmake --build $(BUILD) -j $(JOBS) --target zembrowix-web
	./$(BUILD)/zembrowix-web $(BUILD)/web

test: test-plain test-sanitize

test-plain: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

SANITIZE_CONFIGURE = cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DZEMBROWIX_SANITIZE=ON \
	-DZEMBROWIX_BENCH=OFF $(PROJECT_OPTIONS)

test-sanitize: deps
	$(SANITIZE_CONFIGURE)
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && ctest --output-on-failure -j $(JOBS)

# The long soak: thousands of runs of the whole program on random keys in each
# mode, under the sanitizers (SOAK_RUNS per mode).
SOAK_RUNS ?= 2000
soak: deps
	$(SANITIZE_CONFIGURE)
	cmake --build $(SANITIZE_BUILD) -j $(JOBS) --target soak_tests
	ZX_SOAK_RUNS=$(SOAK_RUNS) ./$(SANITIZE_BUILD)/tests/soak/soak_tests

# The fuzz targets under libFuzzer, in a clang build of their own with the
# address and undefined-behaviour sanitizers: each runs FUZZ_SECONDS, from
# its corpus in the tree; what it finds new is kept in the build folder, a
# crash under $(FUZZ_BUILD)/crashes/<target>/.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TARGETS = ansi_console window key_decoder source_file picture_import
FUZZ_PACKAGES = clang libclang-rt-dev
fuzz:
	$(MAKE) deps PACKAGES="$(PACKAGES) $(FUZZ_PACKAGES)"
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link -DZEMBROWIX_SANITIZE=ON -DZEMBROWIX_FUZZ=ON \
	  -DZEMBROWIX_BENCH=OFF -DZEMBROWIX_WERROR=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_TARGETS))
	for t in $(FUZZ_TARGETS); do \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$t $(FUZZ_BUILD)/crashes/$$t && \
	  dict=; [ -f tests/fuzz/$$t.dict ] && dict=-dict=tests/fuzz/$$t.dict; \
	  ./$(FUZZ_BUILD)/tests/fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -timeout=10 -print_final_stats=1 $$dict \
	    -artifact_prefix=$(FUZZ_BUILD)/crashes/$$t/ $(FUZZ_BUILD)/corpus/$$t tests/fuzz/corpus/$$t || exit 1; \
	done

bench: build
	for b in $(BUILD)/bench/*/*_bench; do $$b; done

# A distributor's install: only the programs, their manual pages, the README
# and the licence, from a Release build of its own with the packager's
# compiler flags, no test or benchmark (so no test package is installed) and
# warnings left warnings. PREFIX and DESTDIR as usual.
INSTALL_BUILD ?= build-install
PREFIX ?= /usr/local
install:
	cmake -S . -B $(INSTALL_BUILD) -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=$(PREFIX) \
	  -DZEMBROWIX_TESTS=OFF -DZEMBROWIX_BENCH=OFF -DZEMBROWIX_WERROR=OFF
	cmake --build $(INSTALL_BUILD) -j $(JOBS)
	DESTDIR=$(DESTDIR) cmake --install $(INSTALL_BUILD)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD) $(INSTALL_BUILD)
