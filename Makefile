# Orvane: `make run` builds and starts the program, `make test` builds and runs every test.
# Both install whatever Debian packages are missing first (scripts/setup).

BUILD_DIR ?= build
ASAN_BUILD_DIR ?= build-asan
FUZZ_BUILD_DIR ?= build-fuzz
# Seconds each fuzzer runs in `make fuzz`.
FUZZ_SECONDS ?= 60
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

PREFIX ?= /usr/local

.PHONY: all setup build test test-asan fuzz fuzz-build run install screenshots clean

all: build

setup:
	@scripts/setup

build: setup
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

test-asan: setup
	cmake -S . -B $(ASAN_BUILD_DIR) -DCMAKE_BUILD_TYPE=Debug -DORVANE_SANITIZE=ON
	cmake --build $(ASAN_BUILD_DIR) -j $(JOBS)
	cd $(ASAN_BUILD_DIR) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
		LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp QT_QPA_PLATFORM=offscreen \
		ctest --output-on-failure -j $(JOBS)

# The libFuzzer programs of fuzz/, built with clang-14 and the address and undefined-behaviour
# sanitizers, each run for FUZZ_SECONDS from its seeds in fuzz/corpus/<name>/ (scripts/fuzz).
fuzz-build:
	@scripts/setup fuzz
	CXX=clang++-14 cmake -S . -B $(FUZZ_BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DORVANE_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++-14
	cmake --build $(FUZZ_BUILD_DIR) -j $(JOBS)

fuzz: fuzz-build
	FUZZ_BUILD_DIR=$(FUZZ_BUILD_DIR) FUZZ_SECONDS=$(FUZZ_SECONDS) scripts/fuzz

run: build
	$(BUILD_DIR)/bin/orvane $(ARGS)

# Installs both programs, the desktop entry, the icon and the .orvane file type under PREFIX
# (DESTDIR is honoured for packaging); then tells the desktop about them, where it can.
install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)
	@if [ -z "$(DESTDIR)" ]; then \
		command -v update-mime-database >/dev/null && update-mime-database $(PREFIX)/share/mime || true; \
		command -v update-desktop-database >/dev/null && update-desktop-database $(PREFIX)/share/applications || true; \
	fi

# The user guide's pictures of the window, taken afresh under Xvfb into docs/images.
screenshots: build
	@scripts/setup screenshots
	cmake --build $(BUILD_DIR) --target orvane-screenshots -j $(JOBS)
	xvfb-run -a -s "-screen 0 1600x1000x24" $(BUILD_DIR)/bin/orvane-screenshots examples docs/images
	SOURCE_DATE_EPOCH=1765584000 $(BUILD_DIR)/bin/orvane-report --pdf $(BUILD_DIR)/first-page.pdf \
		examples/default-loads.json
	pdftoppm -f 1 -l 1 -r 72 -png -singlefile $(BUILD_DIR)/first-page.pdf docs/images/report-first-page

clean:
	rm -rf $(BUILD_DIR) $(ASAN_BUILD_DIR) $(FUZZ_BUILD_DIR)
