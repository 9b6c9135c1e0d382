"""A directory file whose texts try to be markup, quotes, escapes and odd bytes, for
the tests that must show every one of them as text."""

HOSTILE_LINES = [
    b'#201 New Jersey <b>&amp;</b> "quoted"',
    b'*<script>window.__pwned = 1</script> & "Co", NJ',
    b" 200 216",
    b"*Caf\x82 \\ back\\slash \x01 ctrl \xdb\xb1 box",
    b" 217 222",
    b'*<img src=x onerror="window.__pwned=2"> Heights',
    b" 300",
    b'#212 New "York" & <i>co</i>',
    b"*Manhattan & <b>Bronx</b>",
    b" 301 302",
]
